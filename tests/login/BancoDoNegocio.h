#pragma once

#include "conexao/VariavelAmbiente.h"
#include "support/BesideExecutable.h"
#include "support/TestDatabase.h"

#include <string>

namespace login::teste {

// A fresh database for one test, which the business layer's shared connection opens: its
// settings come from the environment, and nothing beside the executable overrides them.
class BancoDoNegocio {
public:
    explicit BancoDoNegocio(testsupport::TestDatabase::Kind tipo = testsupport::TestDatabase::Kind::Demo);
    ~BancoDoNegocio();
    BancoDoNegocio(const BancoDoNegocio&) = delete;
    BancoDoNegocio& operator=(const BancoDoNegocio&) = delete;

    const testsupport::TestDatabase& banco() const { return banco_; }
    // The folder that stands for the executable's (aliases.ini, Logos...).
    const testsupport::BesideExecutable& pasta() const { return pasta_; }
    // Runs statements on a connection of the test's own (fixtures), committing each.
    void executa(std::initializer_list<std::string> comandos) const;

private:
    testsupport::TestDatabase banco_;
    testsupport::BesideExecutable pasta_;
    conexao::teste::VariavelAmbiente caminho_;
    conexao::teste::VariavelAmbiente usuario_;
    conexao::teste::VariavelAmbiente senha_;
};

} // namespace login::teste
