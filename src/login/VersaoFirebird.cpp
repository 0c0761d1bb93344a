/*
 * Compares the Firebird server's engine version, the database's ODS version and the local client's
 * version, and turns each mismatch into a message box flagged with whether the program must end.
 * The checks run in a fixed order. The first three return as soon as they add a box that ends the
 * program. The later ODS warnings and the engine check only add boxes, so they can stack.
 */
#include "login/VersaoFirebird.h"

#include "db/Connection.h"

namespace login {
namespace {

constexpr std::string_view Suporte =
    "Solicitamos que entre em contato com o suporte para adequação do sistema.";

std::string linhas(std::string_view primeira, std::string_view segunda) {
    // Joins the two lines of a message with a bare CR.
    return std::string(primeira) + "\r" + std::string(segunda);
}

const std::string ComputadorServidor = linhas(
    "O Firebird instalado neste computador, é incompatível com o Firebird instalado no servidor!", Suporte);
const std::string ComputadorBanco =
    linhas("O Firebird instalado neste computador, é incompatível com a versão do banco de dados!", Suporte);
const std::string ServidorBanco =
    linhas("O Firebird instalado no servidor, é incompatível com a versão do banco de dados!", Suporte);
const std::string VersaoNaoSuportada = linhas("A versão instalada do Firebird é incompatível com o sistema.",
                                              "Entre em contato com o Suporte Técnico.");

// Prefix of at most tamanho characters; a shorter text comes back whole.
std::string_view inicio(std::string_view texto, std::size_t tamanho) {
    return texto.substr(0, std::min(tamanho, texto.size()));
}

// The engines the console runs with; a later one may store or answer differently.
bool motorAceito(std::string_view versaoServidor) {
    // Accepts an exact match, or the listed version followed by a dot: "3.0.10" passes, while
    // "3.01" and "2.50" do not.
    for (std::string_view aceita : {"2.1", "2.5", "3.0"})
        if (versaoServidor.starts_with(aceita) &&
            (versaoServidor.size() == aceita.size() || versaoServidor[aceita.size()] == '.'))
            return true;
    return false;
}

} // namespace

std::vector<AvisoVersao> VerificaVersoesFirebird(std::string_view versaoServidor, std::string_view versaoOds,
                                                 std::string_view versaoLocal) {
    std::vector<AvisoVersao> avisos;
    // Server and local are compared on their first three characters. "2.5.9" against "3.0.1"
    // compares "2.5" with "3.0", so the result is a single box that ends the program.
    if (inicio(versaoServidor, 3) != inicio(versaoLocal, 3)) {
        avisos.push_back({app::Icon::Warning, ComputadorServidor, true});
        return avisos;
    }
    if (versaoOds == "11.2") {
        if (versaoLocal.starts_with("2.1")) {
            avisos.push_back({app::Icon::Warning, ComputadorBanco, true});
            return avisos;
        }
        if (versaoServidor.starts_with("2.1")) {
            avisos.push_back({app::Icon::Warning, ServidorBanco, true});
            return avisos;
        }
    }
    // These two warnings do not end the program, so the engine check below still runs after them.
    if (versaoOds == "11.1") {
        if (versaoLocal.starts_with("2.5"))
            avisos.push_back({app::Icon::Warning, ComputadorBanco, false});
        else if (versaoServidor.starts_with("2.5"))
            avisos.push_back({app::Icon::Warning, ServidorBanco, false});
    }
    if (!motorAceito(versaoServidor))
        avisos.push_back({app::Icon::Error, VersaoNaoSuportada, true});
    return avisos;
}

std::string VersaoFirebirdLocal() {
    return db::Connection::clientVersion();
}

} // namespace login
