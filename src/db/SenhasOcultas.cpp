/*
 * Masks passwords in a statement before a trace shows it. semLiteraisDeSenha scans the SQL once,
 * copying comments and other literals unchanged, with two flags: a password's name followed by
 * "=", or the keyword PASSWORD, makes the next literal read '***'. semSenhas applies this to the
 * event's text and masks each non-null parameter whose name nomeDeSenha accepts.
 */
#include "db/SenhasOcultas.h"

#include <algorithm>
#include <cctype>

namespace db {
namespace {

constexpr std::string_view Oculto = "***";

bool letraDeNome(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

std::string maiusculas(std::string_view texto) {
    std::string r(texto);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::toupper(c); });
    return r;
}

// One past the closing quote of the literal opening at `inicio` (a doubled quote stays inside).
std::size_t fimDoLiteral(std::string_view sql, std::size_t inicio) {
    const char aspa = sql[inicio];
    std::size_t i = inicio + 1;
    while (i < sql.size()) {
        if (sql[i] == aspa) {
            if (i + 1 < sql.size() && sql[i + 1] == aspa) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

std::string semLiteraisDeSenha(std::string_view sql) {
    std::string saida;
    saida.reserve(sql.size());
    bool nomeDeSenhaAntes = false; // a password's name, waiting for its "="
    bool proximoEhSenha = false;   // the next literal is a password's value
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            const std::size_t fim = fimDoLiteral(sql, i);
            // The quote kind is kept: 'abc' gives '***' and "abc" gives "***".
            if (proximoEhSenha) {
                saida += c;
                saida += Oculto;
                saida += c;
            } else {
                saida.append(sql.substr(i, fim - i));
            }
            i = fim;
            // Any literal ends the pending state, so only the first literal after the name is
            // masked.
            nomeDeSenhaAntes = proximoEhSenha = false;
        } else if (c == '-' && sql.substr(i).starts_with("--")) {
            const auto fim = std::min(sql.find('\n', i), sql.size());
            saida.append(sql.substr(i, fim - i));
            i = fim;
        } else if (c == '/' && sql.substr(i).starts_with("/*")) {
            const auto fecha = sql.find("*/", i + 2);
            const auto fim = fecha == std::string_view::npos ? sql.size() : fecha + 2;
            saida.append(sql.substr(i, fim - i));
            i = fim;
        } else if (letraDeNome(c)) {
            std::size_t fim = i;
            while (fim < sql.size() && letraDeNome(sql[fim]))
                ++fim;
            const auto nome = sql.substr(i, fim - i);
            saida.append(nome);
            i = fim;
            // "SET SENHA = 'abc'": SENHA sets nomeDeSenhaAntes, spaces keep it, "=" sets
            // proximoEhSenha, and the literal is masked.
            proximoEhSenha = maiusculas(nome) == "PASSWORD"; // CREATE/ALTER USER ... PASSWORD '...'
            nomeDeSenhaAntes = !proximoEhSenha && nomeDeSenha(nome);
        } else {
            saida += c;
            ++i;
            if (std::isspace(static_cast<unsigned char>(c)))
                continue;
            // Any other character clears the flags, so SENHA <> 'x' keeps its literal.
            proximoEhSenha = c == '=' && nomeDeSenhaAntes;
            nomeDeSenhaAntes = false;
        }
    }
    return saida;
}

} // namespace

bool nomeDeSenha(std::string_view nome) {
    const auto m = maiusculas(nome);
    return m.find("SENHA") != std::string::npos || m.find("PASSWORD") != std::string::npos;
}

StatementEvent semSenhas(const StatementEvent& evento) {
    StatementEvent r{semLiteraisDeSenha(evento.sql), evento.params};
    for (auto& [nome, valor] : r.params)
        if (nomeDeSenha(nome) && !isNull(valor))
            valor = std::string(Oculto);
    return r;
}

} // namespace db
