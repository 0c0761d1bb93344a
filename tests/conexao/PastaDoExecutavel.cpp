/*
 * Points the executable directory at a temporary folder for as long as the object lives, writes
 * named files into that folder, and on destruction restores the default by passing an empty path.
 */
#include "PastaDoExecutavel.h"

#include "base/Paths.h"

namespace conexao::teste {

PastaDoExecutavel::PastaDoExecutavel() : pasta_("integweb-conexao") {
    base::overrideExecutableDir(pasta_.path());
}

PastaDoExecutavel::~PastaDoExecutavel() {
    base::overrideExecutableDir({});
}

void PastaDoExecutavel::escreve(const std::string& nome, const std::string& conteudo) const {
    testsupport::writeFile(pasta_ / nome, conteudo);
}

} // namespace conexao::teste
