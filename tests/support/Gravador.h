#pragma once

// Every statement a connection sends while the recorder lives, with its parameters: what the
// tests assert the exact texts through.

#include "base/Texto.h"
#include "db/Connection.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class Gravador {
public:
    explicit Gravador(db::Connection& conexao)
        : conexao_(conexao),
          handle_(conexao.addObserver([this](const db::StatementEvent& e) {
              eventos_.push_back(e);
              textos_.push_back(e.sql);
          })) {}
    ~Gravador() { conexao_.removeObserver(handle_); }
    Gravador(const Gravador&) = delete;
    Gravador& operator=(const Gravador&) = delete;

    const std::vector<db::StatementEvent>& eventos() const { return eventos_; }
    const std::vector<std::string>& textos() const { return textos_; }
    void limpa() {
        eventos_.clear();
        textos_.clear();
    }

    // What changes the database: everything but the SELECTs of probes and lookups.
    std::vector<std::string> comandos() const {
        std::vector<std::string> out;
        for (const auto& e : eventos_)
            if (!base::maiusculas(base::apara(e.sql)).starts_with("SELECT"))
                out.push_back(e.sql);
        return out;
    }

    // Whether blanks before the first word count: " Alter Trigger ..." begins with a blank as
    // sent, and with "Alter" once they are ignored.
    enum class Brancos { Contam, Ignorados };

    // The statements whose text begins with one of the given words, letter case ignored.
    std::vector<std::string> comecandoCom(std::initializer_list<std::string_view> inicios,
                                          Brancos brancos = Brancos::Contam) const {
        std::vector<std::string> out;
        for (const auto& e : eventos_) {
            const std::string texto = brancos == Brancos::Ignorados ? base::apara(e.sql) : e.sql;
            if (std::ranges::any_of(inicios, [&](std::string_view inicio) {
                    return base::mesmoTexto(std::string_view(texto).substr(0, inicio.size()), inicio);
                }))
                out.push_back(e.sql);
        }
        return out;
    }

    // How many times exactly this text was sent.
    std::size_t quantos(const std::string& sql) const {
        return static_cast<std::size_t>(
            std::ranges::count_if(eventos_, [&](const db::StatementEvent& e) { return e.sql == sql; }));
    }

private:
    db::Connection& conexao_;
    int handle_;
    std::vector<db::StatementEvent> eventos_;
    std::vector<std::string> textos_;
};

} // namespace testsupport
