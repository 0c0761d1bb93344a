#pragma once

#include "login/ItemMenu.h"
#include "login/NiveisAcesso.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace login::teste {

// A menu tree held in memory, every item enabled at the start as the designer leaves them.
class MenuDeTeste : public ItemMenu {
public:
    MenuDeTeste(std::string nome, std::string caption, std::string hint)
        : nome_(std::move(nome)), caption_(std::move(caption)), hint_(std::move(hint)) {}

    // Appends at the end with no click action and returns the new child, so tests can build nested
    // submenus.
    MenuDeTeste& adiciona(std::string nome, std::string caption, std::string hint) {
        filhos_.push_back(
            std::make_unique<MenuDeTeste>(std::move(nome), std::move(caption), std::move(hint)));
        return *filhos_.back();
    }
    // Names of the enabled items below this one, depth first.
    std::vector<std::string> habilitados() const {
        std::vector<std::string> out;
        for (const auto& filho : filhos_) {
            // A child's own name is listed only if it is enabled, but its descendants are visited
            // either way, so an enabled grandchild of a disabled item still appears.
            if (filho->habilitado_)
                out.push_back(filho->nome_);
            for (std::string& neto : filho->habilitados())
                out.push_back(std::move(neto));
        }
        return out;
    }

    std::string nome() const override { return nome_; }
    std::string caption() const override { return caption_; }
    std::string hint() const override { return hint_; }
    std::size_t quantidadeFilhos() const override { return filhos_.size(); }
    // Uses at(), so an index past the end throws std::out_of_range.
    ItemMenu& filho(std::size_t indice) override { return *filhos_.at(indice); }
    bool enabled() const override { return habilitado_; }
    void setEnabled(bool habilitado) override { habilitado_ = habilitado; }

    ItemMenu& insereFilho(std::size_t indice, std::string nome, std::string caption, std::string hint,
                          std::function<void()> aoClicar) override {
        auto novo = std::make_unique<MenuDeTeste>(std::move(nome), std::move(caption), std::move(hint));
        novo->aoClicar_ = std::move(aoClicar);
        // insert returns an iterator to the new unique_ptr; the double dereference yields the
        // item, whose address stays valid when the vector reallocates because the item lives on
        // the heap.
        return **filhos_.insert(filhos_.begin() + static_cast<std::ptrdiff_t>(indice), std::move(novo));
    }
    void removeFilho(std::size_t indice) override {
        filhos_.erase(filhos_.begin() + static_cast<std::ptrdiff_t>(indice));
    }
    // The item is erased before it is inserted, so "para" indexes the list without it: with A, B,
    // C, moveFilho(0, 2) gives B, C, A.
    void moveFilho(std::size_t de, std::size_t para) override {
        auto item = std::move(filhos_.at(de));
        filhos_.erase(filhos_.begin() + static_cast<std::ptrdiff_t>(de));
        filhos_.insert(filhos_.begin() + static_cast<std::ptrdiff_t>(para), std::move(item));
    }
    // Returns the derived type so tests can reach clica and captions, which ItemMenu does not
    // offer.
    MenuDeTeste& filhoDeTeste(std::size_t indice) const { return *filhos_.at(indice); }
    void clica() const {
        // An item inserted without an action, or built with adiciona, does nothing when clicked.
        if (aoClicar_)
            aoClicar_();
    }
    // Captions of the items below this one, depth first, a child's after its parent's.
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const auto& filho : filhos_) {
            out.push_back(filho->caption_);
            for (std::string& neto : filho->captions())
                out.push_back("  " + neto);
        }
        return out;
    }

private:
    std::function<void()> aoClicar_;
    std::string nome_, caption_, hint_;
    bool habilitado_ = true;
    std::vector<std::unique_ptr<MenuDeTeste>> filhos_;
};

// The console's main menu: six top-level items.
inline std::unique_ptr<MenuDeTeste> menuDoConsole() {
    // The root has an empty caption and hint; only its six children carry the console's texts.
    auto raiz = std::make_unique<MenuDeTeste>("MainMenu1", "", "");
    raiz->adiciona("Config", "Configuração", "Configuração");
    raiz->adiciona("Filial", "Filiais para Sincronização", "Filiais para Sincronização");
    raiz->adiciona("Consulta", "Consulta Itens Exportados", "Consulta Itens Exportados");
    raiz->adiciona("Excluir", "Exclusão de Itens", "Exclusão de Itens");
    raiz->adiciona("Retcar", "Retirar caracteres inválidos", "Retirar caracteres inválidos");
    raiz->adiciona("Sair", "Sair", "Sair");
    return raiz;
}

// The login window's caption and entries; every caption it shows is kept.
class TelaDeTeste : public TelaNiveisAcesso {
public:
    explicit TelaDeTeste(std::string caption) : caption_(std::move(caption)) {}

    std::string caption() const override { return caption_; }
    void setCaption(const std::string& caption) override {
        caption_ = caption;
        // Only captions set after construction are recorded, in order, so the initial caption is
        // never in legendas.
        legendas.push_back(caption);
    }
    // Counts calls so a test can compare them with the number of progress steps.
    void processaMensagens() override { ++processamentos; }
    void desabilitaEntradas() override { entradasDesabilitadas = true; }

    std::vector<std::string> legendas;
    int processamentos = 0;
    bool entradasDesabilitadas = false;

private:
    std::string caption_;
};

} // namespace login::teste
