/*
 * Presents the main menu bar as one fixed item per command table entry plus the items added to it,
 * all shown in the order held by ordem_. Command items live in the itens_ array, so pointers to
 * them stay valid; added items are owned by adicionados_. Every insertion, removal or move, and
 * any change an added item reports, ends in avisa.
 */
#include "login/MenuComandos.h"

#include <algorithm>

namespace login {

// itens_ takes its size from TabelaComandos, so slot i pairs with table entry i, and the bar
// starts in table order.
MenuComandos::MenuComandos(app::MenuPrin& menuPrin) {
    for (std::size_t i = 0; i < itens_.size(); ++i) {
        itens_[i] = Item(menuPrin, app::TabelaComandos[i]);
        ordem_.push_back(&itens_[i]);
    }
}

ItemMenu& MenuComandos::insereFilho(std::size_t indice, std::string nome, std::string caption,
                                    std::string hint, std::function<void()> aoClicar) {
    if (indice > ordem_.size())
        throw std::out_of_range("Posição de item de menu inválida.");
    auto novo = std::make_unique<ItemMenuSimples>(std::move(nome), std::move(caption), std::move(hint),
                                                  std::move(aoClicar));
    // The lambda holds this, so changes anywhere below the added item reach this bar's callback;
    // the bar owns the item, so it outlives it.
    novo->setAlterado([this] { avisa(); });
    ordem_.insert(ordem_.begin() + static_cast<std::ptrdiff_t>(indice), novo.get());
    adicionados_.push_back(std::move(novo));
    avisa();
    // Returned through ordem_ because novo was moved from; the object keeps its address inside
    // adicionados_.
    return *ordem_[indice];
}

void MenuComandos::removeFilho(std::size_t indice) {
    // itemAdicionado reads the place with at, so a place past the end throws std::out_of_range
    // before the logic_error check.
    ItemMenuSimples* item = itemAdicionado(indice);
    if (!item)
        throw std::logic_error("Os itens de comando do menu principal não podem ser retirados.");
    ordem_.erase(ordem_.begin() + static_cast<std::ptrdiff_t>(indice));
    std::erase_if(adicionados_, [item](const auto& adicionado) { return adicionado.get() == item; });
    avisa();
}

void MenuComandos::moveFilho(std::size_t de, std::size_t para) {
    // Unlike insertion, para must name an existing place, because the item is taken out and put
    // back. Example: with four items, moving 0 to 3 puts the first item last.
    if (de >= ordem_.size() || para >= ordem_.size())
        throw std::out_of_range("Posição de item de menu inválida.");
    if (de == para)
        return;
    ItemMenu* item = ordem_[de];
    ordem_.erase(ordem_.begin() + static_cast<std::ptrdiff_t>(de));
    ordem_.insert(ordem_.begin() + static_cast<std::ptrdiff_t>(para), item);
    avisa();
}

std::optional<app::Comando> MenuComandos::comando(std::size_t indice) const {
    for (const Item& item : itens_)
        if (ordem_.at(indice) == &item)
            return item.comando();
    return std::nullopt;
}

ItemMenuSimples* MenuComandos::itemAdicionado(std::size_t indice) const {
    for (const auto& adicionado : adicionados_)
        if (ordem_.at(indice) == adicionado.get())
            return adicionado.get();
    return nullptr;
}

} // namespace login
