/*
 * Gives each test its own copy of a model database in the test server's data folder. The name
 * joins the given name with the process id, and any leftover of that name is removed first. The
 * file is handed to the firebird user when that account exists, and the destructor deletes it,
 * ignoring errors. conecta opens a connection from params(); comando builds a program's argument
 * vector pointing at this database.
 */
#include "support/BancoNoServidor.h"

#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

BancoNoServidor::BancoNoServidor(const std::filesystem::path& modelo, const std::string& nome)
    : servidor_(testServer()) {
    // Without a server arquivo_ stays empty, so the destructor removes nothing.
    if (!servidor_.available())
        return;
    arquivo_ = servidor_.dataDir / (nome + "-" + std::to_string(::getpid()) + ".fdb");
    // copy_file with default options fails when the target exists, hence the removal first.
    std::filesystem::remove(arquivo_);
    std::filesystem::copy_file(modelo, arquivo_);
    // The server opens its files as its own user.
    if (const auto* fb = ::getpwnam("firebird"))
        if (::chown(arquivo_.c_str(), fb->pw_uid, fb->pw_gid) != 0)
            throw std::runtime_error("não foi possível entregar " + arquivo_.string() + " ao servidor");
}

BancoNoServidor::~BancoNoServidor() {
    if (!arquivo_.empty()) {
        std::error_code ignorado;
        std::filesystem::remove(arquivo_, ignorado);
    }
}

std::unique_ptr<db::Connection> BancoNoServidor::conecta() const {
    auto c = std::make_unique<db::Connection>(params());
    c->open();
    return c;
}

std::vector<std::string> BancoNoServidor::comando(const std::string& programa,
                                                  const std::vector<std::string>& palavras) const {
    // comando("p", {"x"}) gives p, --database, local(), --user, SYSDBA, --password, the server's
    // password, then x.
    std::vector<std::string> argumentos{programa, "--database", local(),           "--user",
                                        "SYSDBA", "--password", servidor_.password};
    argumentos.insert(argumentos.end(), palavras.begin(), palavras.end());
    return argumentos;
}

} // namespace testsupport
