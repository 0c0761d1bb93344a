#pragma once

// Every statement a connection sends while the recorder lives, for the integration tests.

#include "db/Connection.h"
#include "schema/TextoSql.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace integracaotest {

class Gravador {
public:
    explicit Gravador(db::Connection& conexao)
        : conexao_(conexao),
          handle_(conexao.addObserver([this](const db::StatementEvent& e) { textos_.push_back(e.sql); })) {}
    ~Gravador() { conexao_.removeObserver(handle_); }
    Gravador(const Gravador&) = delete;
    Gravador& operator=(const Gravador&) = delete;

    const std::vector<std::string>& textos() const { return textos_; }

    // What changes the database: everything but the SELECTs of probes and lookups.
    std::vector<std::string> comandos() const {
        std::vector<std::string> out;
        for (const auto& t : textos_)
            if (schema::maiusculas(schema::apara(t)).rfind("SELECT", 0) != 0)
                out.push_back(t);
        return out;
    }

    // The statements whose text begins with one of the given words (letter case ignored).
    std::vector<std::string> comecandoCom(std::initializer_list<std::string_view> inicios) const {
        std::vector<std::string> out;
        for (const auto& sql : textos_)
            for (auto inicio : inicios)
                if (schema::mesmoTexto(std::string_view(sql).substr(0, inicio.size()), inicio)) {
                    out.push_back(sql);
                    break;
                }
        return out;
    }

private:
    db::Connection& conexao_;
    int handle_;
    std::vector<std::string> textos_;
};

} // namespace integracaotest
