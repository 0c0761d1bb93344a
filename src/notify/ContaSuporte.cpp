/*
 * Loads the support mailbox from suporte.ini next to the executable into a ContaSmtp and decodes
 * the stored password. emailSuporte and dominioSuporte go through leContaSuporte, so each call
 * reads the file again.
 */
#include "notify/ContaSuporte.h"

#include "base/CriptografiaUtil.h"
#include "base/IniFile.h"
#include "base/LocalizaArquivo.h"
#include "base/Paths.h"

namespace notify {
namespace {

constexpr std::string_view Secao = "SUPORTE";

} // namespace

std::filesystem::path arquivoContaSuporte() {
    const auto pasta = base::executableDir();
    // When LocalizaArquivo returns nothing, the plain path beside the executable is used, so error
    // messages can still name where the file was expected.
    return base::LocalizaArquivo(pasta, NomeArquivoSuporte).value_or(pasta / NomeArquivoSuporte);
}

std::optional<ContaSmtp> leContaSuporte() {
    const auto arquivo = arquivoContaSuporte();
    if (!std::filesystem::exists(arquivo))
        return std::nullopt;
    const base::IniFile ini(arquivo);
    ContaSmtp conta;
    conta.host = ini.readString(Secao, "Host");
    const auto porta = ini.readString(Secao, "Porta", "587");
    try {
        // A Porta that is not a number, or is out of range, falls back to 587 instead of throwing;
        // "25x" still gives 25.
        conta.porta = std::stoi(porta);
    } catch (const std::exception&) {
        conta.porta = 587;
    }
    conta.usuario = ini.readString(Secao, "Usuario");
    conta.remetente = conta.usuario;
    const auto senha = ini.readString(Secao, "Senha");
    conta.senha = senha.empty() ? std::string{} : base::Decodifica(senha);
    const auto ssl = ini.readString(Secao, "SSL", "S");
    // Only "N" or "n" turns TLS off; an empty value or any other value keeps it on.
    conta.tls = !(ssl == "N" || ssl == "n");
    return conta;
}

std::string emailSuporte() {
    const auto conta = leContaSuporte();
    return conta ? conta->usuario : std::string{};
}

std::string dominioSuporte() {
    const auto endereco = emailSuporte();
    const auto arroba = endereco.find('@');
    return arroba == std::string::npos ? std::string{} : endereco.substr(arroba);
}

} // namespace notify
