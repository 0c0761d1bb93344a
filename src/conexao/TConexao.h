#pragma once

#include "conexao/DadosConexao.h"
#include "db/Connection.h"

#include <cstdint>
#include <memory>

namespace conexao {

// The business layer's own connection to the ERP database (login, session, users, branches,
// parameters), apart from the console's main connection. One per process, made on first request
// and kept to the end; its connection is opened on first use and reopened whenever found closed.
// Used from the interface thread only.
class TConexao {
public:
    static TConexao& Instancia();

    // For tests only: drops the process's instance with its connection, so that the next
    // Instancia() starts afresh and looks for its settings again.
    static void ResetInstancia();

    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;
    ~TConexao();

    // The open connection, made on first use (see LeDadosConexao for where its settings come
    // from) and reopened with the same settings when closed. A connection that cannot be opened
    // is written to the log and thrown as ErroConexao "Ocorreu um erro ao tentar comunicar com o
    // banco de dados.\rMotivo: " followed by the translated server error.
    db::Connection& GetConexao();

    // Starts a transaction (read committed, waiting on locks) unless one is open under the same
    // id; an open one is joined. Without a connection, the one of GetConexao. Failures are thrown
    // as ErroConexao "Não foi possível iniciar a transação. \r" followed by the reason.
    void IniciaTransacaoConexao(int idTransacao, db::Connection* conexao = nullptr);

    // Commits the open transaction, if any. Without a connection, the owned one (nothing to do
    // when it was never made). Failures are thrown as ErroConexao "Não foi possível confirmar a
    // transação. \r" followed by the reason.
    void ConfirmaTransacaoConexao(db::Connection* conexao = nullptr);

private:
    TConexao() = default;

    std::unique_ptr<db::Connection> CriaConexao();
    void CarregaDadosConexao();
    void abre(db::Connection& conexao);

    std::unique_ptr<db::Connection> conexao_;
    DadosConexao dados_;
};

} // namespace conexao
