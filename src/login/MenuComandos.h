#pragma once

#include "app/Comandos.h"
#include "app/MenuPrin.h"
#include "login/ItemMenu.h"

#include <array>
#include <stdexcept>

namespace login {

// The main window's menu bar as the access levels see it: one item per command, named and
// hinted as the menu shows them; granting an item allows its command in the main window.
class MenuComandos : public ItemMenu {
public:
    explicit MenuComandos(app::MenuPrin& menuPrin);

    std::string nome() const override { return "MainMenu1"; }
    std::string caption() const override { return {}; }
    std::string hint() const override { return {}; }
    std::size_t quantidadeFilhos() const override { return itens_.size(); }
    ItemMenu& filho(std::size_t indice) override { return itens_.at(indice); }
    bool enabled() const override { return habilitado_; }
    void setEnabled(bool habilitado) override { habilitado_ = habilitado; }

private:
    class Item : public ItemMenu {
    public:
        Item() = default;
        Item(app::MenuPrin& menuPrin, const app::DefinicaoComando& definicao)
            : menuPrin_(&menuPrin), definicao_(&definicao) {}

        std::string nome() const override { return std::string(definicao_->item); }
        std::string caption() const override { return std::string(definicao_->legendaItem); }
        std::string hint() const override { return std::string(definicao_->legendaItem); }
        std::size_t quantidadeFilhos() const override { return 0; }
        ItemMenu& filho(std::size_t) override { throw std::out_of_range("Item de menu sem subitens."); }
        bool enabled() const override { return menuPrin_->permitido(definicao_->comando); }
        void setEnabled(bool habilitado) override {
            menuPrin_->setPermitido(definicao_->comando, habilitado);
        }

    private:
        app::MenuPrin* menuPrin_ = nullptr;
        const app::DefinicaoComando* definicao_ = nullptr;
    };

    std::array<Item, app::TabelaComandos.size()> itens_;
    bool habilitado_ = true;
};

} // namespace login
