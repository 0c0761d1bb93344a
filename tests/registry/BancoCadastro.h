#pragma once

// The database the branch registry's tests work on: the demo ERP after the integration's
// opening upgrade (IGFMAQUINA keyed on MAQUINA and MAQUINAECF, PARAWEB with
// UTILIZAINTEGWEBSERVICE, INTEGMAQUINA with IDSINC), fresh for each test.

#include "db/Connection.h"
#include "support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cadastrotest {

class BancoCadastro {
public:
    // The demo database as it comes, without the integration upgrade.
    enum class Tipo { Atualizado, DemoSemAtualizacao };
    explicit BancoCadastro(Tipo tipo = Tipo::Atualizado);
    // The closed file each one is copied from.
    static std::filesystem::path modelo(Tipo tipo);

    // Another attachment to the same file, as another user may hold one; its statements wait
    // `esperaBloqueio` seconds for a row another attachment holds.
    std::unique_ptr<db::Connection>
    conecta(const std::string& usuario = "SYSDBA",
            int esperaBloqueio = db::ConnectionParams::esperaBloqueioPadrao) const;

    // Fixture SQL, isql style; committed at the end.
    void executa(std::string_view script);
    std::int64_t inteiro(const std::string& sql);
    // Every row, its fields as text with blanks trimmed ("<null>" for NULL) joined by "|".
    std::vector<std::string> linhas(const std::string& sql);
    // IGFMAQUINA as "MAQUINA|MAQUINAECF", and with "|ULTIMOID|ULTIDSERVER", in key order.
    std::vector<std::string> pares();
    std::vector<std::string> alvos();

    // PARAWEB with one row holding this UTILIZAINTEGWEBSERVICE.
    void defineWebService(const std::string& valor);

    testsupport::TempDir pasta;
    std::filesystem::path arquivo;
    std::unique_ptr<db::Connection> conexao;
    db::Connection& cn;
};

} // namespace cadastrotest
