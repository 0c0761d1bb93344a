#pragma once

#include "db/Value.h"
#include "login/TCadusua.h"
#include "login/TColFiliais.h"
#include "login/TColNivelAcesso.h"
#include "login/TFiliais.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace login {

// Who is working, in which branch, for which system and on which movement date: filled by each
// successful login and read by the usage reports and the database log. One per process.
// Used from the interface thread only.
class TSessao {
public:
    // The program's session, made empty on first call and kept to the end.
    static TSessao& getInstancia();

    // The program uses getInstancia; tests make sessions of their own.
    TSessao() = default;
    TSessao(const TSessao&) = delete;
    TSessao& operator=(const TSessao&) = delete;

    // Drops the held branch, then holds the branch of that code (none when it has no row).
    // Failures are thrown as Erro "Falha ao definir a filial logada." + line break + the reason.
    void setFilialLogada(const std::string& codigo);
    // Throws Erro "Filial Logada não definida." when no branch is held.
    const TFiliais& getFilialLogada() const;

    // Drops the held list, then holds every branch in ascending code (none when there are
    // none). Failures are thrown as Erro "Falha ao definir a coleção de filial." + line break +
    // the reason.
    void carregaFiliais();
    const std::optional<TColFiliais>& getFiliais() const { return filiais_; }

    // Holds the user of that name (none without a row); a failure keeps the held one and is
    // thrown as Erro "Falha ao definir usuário logado." + line break + the reason.
    void setUsuarioLogado(const std::string& usuario);
    // Throws Erro "Usuário logado não definido." when no user is held.
    const TCadusua& getUsuarioLogado() const;

    void setEmpresa(std::string empresa) { empresa_ = std::move(empresa); }
    const std::string& getEmpresa() const { return empresa_; }
    void setVersao(std::string versao) { versao_ = std::move(versao); }
    const std::string& getVersao() const { return versao_; }
    void setDataMovimento(const db::Timestamp& data) { dataMovimento_ = data; }
    const db::Timestamp& getDataMovimento() const { return dataMovimento_; }

    // The ERP's three-letter system code, kept as its number: "CMP" is kept as "COM", and a code
    // the ERP does not know (the console's own "INT") reads back empty.
    void setSistema(std::string_view codigo);
    std::string getSistema() const;
    std::uint8_t numeroSistema() const { return sistema_; }

    // The computer's network name, asked of the system once and kept.
    const std::string& getNomeComputador();

    // The database server's clock, over the business layer's shared connection. Failures are
    // thrown as Erro "Falha ao buscar data/hora do servidor.".
    static db::Timestamp getDataHoraServidor();

    // Records the level (a stored level character) of a window, replacing an earlier one and
    // moving it last.
    void setNivelAcesso(std::string_view nivel, std::string_view form);
    // Drops every recorded level.
    void limpaNiveisAcesso() { niveis_.reset(); }
    // Nothing before the first setNivelAcesso after a limpaNiveisAcesso.
    const std::optional<TColNivelAcesso>& getNiveisAcesso() const { return niveis_; }

private:
    std::optional<TFiliais> filial_;
    std::optional<TColFiliais> filiais_;
    std::string empresa_;
    db::Timestamp dataMovimento_;
    std::optional<TCadusua> usuario_;
    std::optional<TColNivelAcesso> niveis_;
    std::uint8_t sistema_ = 0;
    std::string versao_;
    std::string nomeComputador_;
};

} // namespace login
