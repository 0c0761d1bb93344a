#pragma once

#include <cstddef>
#include <string>

namespace login {

// A menu item as the access levels see it: the main window's menu implements this, so that
// the levels are granted without knowing widgets.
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
};

} // namespace login
