#pragma once

#include "login/ItemMenu.h"

#include <map>
#include <vector>

namespace login {

// The order of a menu's items as it stood once (the first successful login), and the two
// arrangements a user may prefer: every submenu sorted by caption, or everything back in that
// first order. Items are known by identity; items made after the recording (the personal menu,
// made anew at every login) keep their place.
class OrdenacaoMenu {
public:
    bool registrado() const { return registrado_; }
    // Takes the order of every submenu below the root, the root's own included.
    void registra(ItemMenu& raiz);

    // The items of every submenu sorted by caption ("&" left out, letter case ignored); the
    // root's own items keep their order.
    static void ordenaPorCaption(ItemMenu& raiz);
    // Every recorded item back in its recorded place among its siblings.
    void restaura(ItemMenu& raiz) const;

private:
    void registraFilhos(ItemMenu& item);
    void restauraFilhos(ItemMenu& item) const;

    bool registrado_ = false;
    std::map<const ItemMenu*, std::vector<const ItemMenu*>> ordem_;
};

} // namespace login
