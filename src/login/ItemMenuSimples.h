#pragma once

#include "login/ItemMenu.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace login {

// A menu item held in memory, with its children: the items the login adds to the main menu (the
// personal menu) and what a window with no menu of its own can use. Every change to the tree
// below the first item made is told through the callback given to it, so that a window showing
// the tree can follow.
class ItemMenuSimples : public ItemMenu {
public:
    ItemMenuSimples(std::string nome, std::string caption, std::string hint,
                    std::function<void()> aoClicar = {});

    std::string nome() const override { return nome_; }
    std::string caption() const override { return caption_; }
    std::string hint() const override { return hint_; }
    std::size_t quantidadeFilhos() const override { return filhos_.size(); }
    ItemMenu& filho(std::size_t indice) override { return *filhos_.at(indice); }
    ItemMenuSimples& filhoSimples(std::size_t indice) const { return *filhos_.at(indice); }
    bool enabled() const override { return habilitado_; }
    void setEnabled(bool habilitado) override;

    ItemMenu& insereFilho(std::size_t indice, std::string nome, std::string caption, std::string hint,
                          std::function<void()> aoClicar) override;
    void removeFilho(std::size_t indice) override;
    void moveFilho(std::size_t de, std::size_t para) override;

    // What a click on the item does (nothing when it has no action).
    void clica() const;

    // Called after every change of this item or of an item below it (enabled state included).
    void setAlterado(std::function<void()> alterado);

private:
    void avisa() const;

    std::string nome_, caption_, hint_;
    std::function<void()> aoClicar_;
    bool habilitado_ = true;
    std::vector<std::unique_ptr<ItemMenuSimples>> filhos_;
    std::shared_ptr<std::function<void()>> alterado_;
};

} // namespace login
