#pragma once

#include "app/Comandos.h"
#include "app/MenuPrin.h"
#include "login/ItemMenu.h"
#include "login/ItemMenuSimples.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace login {

// The main window's menu bar as the login sees it: one item per command, named and hinted as the
// menu shows them (granting an item allows its command in the main window), plus the items the
// login adds in front of them (the personal menu). The command items cannot be removed.
class MenuComandos : public ItemMenu {
public:
    explicit MenuComandos(app::MenuPrin& menuPrin);

    std::string nome() const override { return "MainMenu1"; }
    std::string caption() const override { return {}; }
    std::string hint() const override { return {}; }
    std::size_t quantidadeFilhos() const override { return ordem_.size(); }
    ItemMenu& filho(std::size_t indice) override { return *ordem_.at(indice); }
    bool enabled() const override { return habilitado_; }
    void setEnabled(bool habilitado) override { habilitado_ = habilitado; }

    ItemMenu& insereFilho(std::size_t indice, std::string nome, std::string caption, std::string hint,
                          std::function<void()> aoClicar) override;
    // Only an added item; a command's item throws std::logic_error.
    void removeFilho(std::size_t indice) override;
    void moveFilho(std::size_t de, std::size_t para) override;

    // For the window that shows the bar: the command at that place, or nothing for an added item.
    std::optional<app::Comando> comando(std::size_t indice) const;
    // The added item at that place (with its children), or null for a command's item.
    ItemMenuSimples* itemAdicionado(std::size_t indice) const;

    // Called after items were added, removed or moved, or anything below an added one changed.
    void setAlterado(std::function<void()> alterado) { alterado_ = std::move(alterado); }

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
        app::Comando comando() const { return definicao_->comando; }

    private:
        app::MenuPrin* menuPrin_ = nullptr;
        const app::DefinicaoComando* definicao_ = nullptr;
    };

    void avisa() const {
        if (alterado_)
            alterado_();
    }

    std::array<Item, app::TabelaComandos.size()> itens_;
    std::vector<std::unique_ptr<ItemMenuSimples>> adicionados_;
    std::vector<ItemMenu*> ordem_; // what the bar shows, first to last
    bool habilitado_ = true;
    std::function<void()> alterado_;
};

} // namespace login
