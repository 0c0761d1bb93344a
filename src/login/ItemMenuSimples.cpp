/*
 * Implements a menu tree in plain memory: each item owns its children, and one listener, shared
 * with every child inserted below, is called after any change to enabled state or to the children.
 */
#include "login/ItemMenuSimples.h"

namespace login {

ItemMenuSimples::ItemMenuSimples(std::string nome, std::string caption, std::string hint,
                                 std::function<void()> aoClicar)
    : nome_(std::move(nome)), caption_(std::move(caption)), hint_(std::move(hint)),
      aoClicar_(std::move(aoClicar)), alterado_(std::make_shared<std::function<void()>>()) {}

void ItemMenuSimples::setEnabled(bool habilitado) {
    // Setting the same state again does not notify.
    if (habilitado_ == habilitado)
        return;
    habilitado_ = habilitado;
    avisa();
}

ItemMenu& ItemMenuSimples::insereFilho(std::size_t indice, std::string nome, std::string caption,
                                       std::string hint, std::function<void()> aoClicar) {
    // indice may equal the size, which appends at the end.
    if (indice > filhos_.size())
        throw std::out_of_range("Posição de item de menu inválida.");
    auto novo = std::make_unique<ItemMenuSimples>(std::move(nome), std::move(caption), std::move(hint),
                                                  std::move(aoClicar));
    // The whole tree tells the same listener.
    novo->alterado_ = alterado_;
    // The reference points at the heap item, so it stays valid when later inserts move the
    // vector's pointers.
    ItemMenuSimples& inserido =
        **filhos_.insert(filhos_.begin() + static_cast<std::ptrdiff_t>(indice), std::move(novo));
    avisa();
    return inserido;
}

void ItemMenuSimples::removeFilho(std::size_t indice) {
    if (indice >= filhos_.size())
        throw std::out_of_range("Posição de item de menu inválida.");
    filhos_.erase(filhos_.begin() + static_cast<std::ptrdiff_t>(indice));
    avisa();
}

void ItemMenuSimples::moveFilho(std::size_t de, std::size_t para) {
    if (de >= filhos_.size() || para >= filhos_.size())
        throw std::out_of_range("Posição de item de menu inválida.");
    if (de == para)
        return;
    // Removing first and inserting at para makes para the final index: moving 0 to 2 in [a,b,c]
    // gives [b,c,a].
    auto item = std::move(filhos_[de]);
    filhos_.erase(filhos_.begin() + static_cast<std::ptrdiff_t>(de));
    filhos_.insert(filhos_.begin() + static_cast<std::ptrdiff_t>(para), std::move(item));
    avisa();
}

void ItemMenuSimples::clica() const {
    if (aoClicar_)
        aoClicar_();
}

void ItemMenuSimples::setAlterado(std::function<void()> alterado) {
    *alterado_ = std::move(alterado);
}

void ItemMenuSimples::avisa() const {
    if (*alterado_)
        (*alterado_)();
}

} // namespace login
