/*
 * Redirects the executable-folder lookup to a fresh "integweb-exe" temporary folder while the
 * object lives, and resets it to empty on destruction.
 */
#include "support/PastaDoExecutavel.h"

#include "base/Paths.h"

namespace testsupport {

PastaDoExecutavel::PastaDoExecutavel() : pasta_("integweb-exe") {
    base::overrideExecutableDir(pasta_.path());
}

PastaDoExecutavel::~PastaDoExecutavel() {
    base::overrideExecutableDir({});
}

void PastaDoExecutavel::escreve(const std::string& nome, const std::string& conteudo) const {
    writeFile(pasta_ / nome, conteudo);
}

} // namespace testsupport
