/*
 * Reads the private CA file name from the INI's EMAIL section, and splits address lists on ";" or
 * "," so that each item is trimmed and empty ones are dropped.
 */
#include "notify/ContaSmtp.h"

#include "base/CaminhoIni.h"
#include "base/IniFile.h"

namespace notify {
namespace {

bool branco(char c) {
    // Space and every control byte below it count as blank; bytes above 127 do not.
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

std::string arquivoCaConfigurado(const std::filesystem::path& caminhoIni) {
    return base::IniFile(caminhoIni.empty() ? base::caminhoIniPadrao() : caminhoIni).readString("EMAIL", "CAFile");
}

std::vector<std::string> separaEnderecos(std::string_view lista) {
    std::vector<std::string> enderecos;
    std::size_t inicio = 0;
    // The <= lets the item after the last separator be read. "a@x; ,b@y" yields "a@x" and "b@y".
    // An empty list runs once and yields nothing.
    while (inicio <= lista.size()) {
        auto fim = lista.find_first_of(";,", inicio);
        if (fim == std::string_view::npos)
            fim = lista.size();
        auto item = lista.substr(inicio, fim - inicio);
        while (!item.empty() && branco(item.front()))
            item.remove_prefix(1);
        while (!item.empty() && branco(item.back()))
            item.remove_suffix(1);
        if (!item.empty())
            enderecos.emplace_back(item);
        inicio = fim + 1;
    }
    return enderecos;
}

} // namespace notify
