#include "login/MenuComandos.h"

namespace login {

MenuComandos::MenuComandos(app::MenuPrin& menuPrin) {
    for (std::size_t i = 0; i < itens_.size(); ++i)
        itens_[i] = Item(menuPrin, app::TabelaComandos[i]);
}

} // namespace login
