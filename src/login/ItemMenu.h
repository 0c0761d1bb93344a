#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

namespace login {

// A menu item as the login sees it: the main window's menu implements this, so that the access
// levels are granted, the submenus ordered and the personal menu added without knowing widgets.
class ItemMenu {
public:
    virtual ~ItemMenu() = default;

    virtual std::string nome() const = 0; // the component's name, e.g. "Config"
    virtual std::string caption() const = 0;
    virtual std::string hint() const = 0; // the names of the windows the item opens, ";" between
    virtual std::size_t quantidadeFilhos() const = 0;
    virtual ItemMenu& filho(std::size_t indice) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool habilitado) = 0;

    // Changing the tree (the personal menu and the ordering of submenus). A menu whose items
    // are fixed refuses with std::logic_error.
    //
    // A new child at that place (0 = first), enabled, which runs `aoClicar` when clicked.
    virtual ItemMenu& insereFilho(std::size_t indice, std::string nome, std::string caption, std::string hint,
                                  std::function<void()> aoClicar);
    // Releases the child at that place with everything below it.
    virtual void removeFilho(std::size_t indice);
    // Moves a child from one place to another; the others keep their relative order.
    virtual void moveFilho(std::size_t de, std::size_t para);
};

inline ItemMenu& ItemMenu::insereFilho(std::size_t, std::string, std::string, std::string,
                                       std::function<void()>) {
    throw std::logic_error("Este menu não aceita novos itens.");
}
inline void ItemMenu::removeFilho(std::size_t) {
    throw std::logic_error("Este menu não permite retirar itens.");
}
inline void ItemMenu::moveFilho(std::size_t, std::size_t) {
    throw std::logic_error("Este menu não permite mudar a ordem dos itens.");
}

} // namespace login
