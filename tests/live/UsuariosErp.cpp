/*
 * Runs one simulated ERP user on its own thread and connection. The constructor opens the
 * connection and starts trabalha, which loops until para sets the stop flag and sends each
 * statement through confirma in a transaction of its own. confirma appends failures to erros_ and,
 * on success, raises the largest wait and counts the command. trabalha records each committed
 * customer action and transfer document. All three lists are guarded by mutex_, so the test thread
 * can copy them while the worker runs. para must be called before final results are read, and the
 * destructor calls it so the thread is joined before the members it uses are destroyed.
 */
#include "UsuariosErp.h"

#include <fmt/format.h>

namespace live {

UsuarioErp::UsuarioErp(db::ConnectionParams params, std::string prefixo, bool versoes)
    : params_(std::move(params)), prefixo_(std::move(prefixo)), versoes_(versoes) {
    // Set on params_ before conexao_ is built from it; without it the connection would use the
    // default lock timeout.
    params_.lockTimeout = 120; // the ERP waits; the test's own timeout ends a hang
    conexao_ = std::make_unique<db::Connection>(params_);
    conexao_->open();
    // Started last, once conexao_ is open, because trabalha uses the connection at once.
    linha_ = std::thread([this] { trabalha(); });
}

UsuarioErp::~UsuarioErp() {
    para();
}

void UsuarioErp::para() {
    // The flag is only checked at the top of each loop pass, so the join waits for the current
    // pass to finish its statements. A second call, such as the destructor's, finds the thread no
    // longer joinable and does nothing.
    parar_ = true;
    if (linha_.joinable())
        linha_.join();
}

bool UsuarioErp::confirma(const std::string& sql) {
    const auto inicio = std::chrono::steady_clock::now();
    try {
        conexao_->startTransaction({.recordVersion = versoes_});
        conexao_->execute(sql);
        conexao_->commit();
    } catch (const std::exception& e) {
        // Rollback only if the transaction is still open, and any error from it is swallowed, so
        // the recorded message is the statement's own failure.
        if (conexao_->inTransaction()) {
            try {
                conexao_->rollback();
            } catch (const std::exception&) {
            }
        }
        std::lock_guard trava(mutex_);
        erros_.push_back(sql + ": " + e.what());
        return false;
    }
    // The wait runs from before startTransaction to after commit, so it includes any time spent
    // behind another connection's locks.
    const auto espera = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
    long anterior = maiorEspera_.load();
    // Keeps the maximum without a lock: on failure compare_exchange_weak reloads anterior, and the
    // loop ends once the stored value is at least espera. Example: stored 40 and espera 55 stores
    // 55; espera 30 leaves 40.
    while (espera.count() > anterior && !maiorEspera_.compare_exchange_weak(anterior, espera.count())) {
    }
    ++comandos_;
    return true;
}

void UsuarioErp::trabalha() {
    for (int n = 0; !parar_; ++n) {
        // Prefix "C" and n 7 give customer code "C000007"; the transfer document below is
        // "C00000007".
        const auto codigo = fmt::format("{}{:06d}", prefixo_, n);
        auto registra = [&](const char* acao) {
            std::lock_guard trava(mutex_);
            alteracoes_[codigo].push_back(acao);
        };
        if (confirma(fmt::format("INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('{}', 'CLIENTE {}')", codigo, n)))
            registra("I");
        if (confirma(fmt::format("UPDATE CLIENTE SET NOME = 'ALTERADO {}' WHERE CODCLIENTE = '{}'", n, codigo)))
            registra("A");
        // Only even n delete, so the expected actions are I, A, E for even codes and I, A for odd
        // ones; for odd n the short-circuit skips the statement.
        if (n % 2 == 0 && confirma(fmt::format("DELETE FROM CLIENTE WHERE CODCLIENTE = '{}'", codigo)))
            registra("E");
        const auto documento = fmt::format("{}{:08d}", prefixo_, n);
        if (confirma(fmt::format("INSERT INTO TRANSFESTOQUE (DATATRANSFERENCIA, DOCUMENTO, EMPRESAORIGEM, "
                                 "EMPRESADESTINO, CODPROD, CODGRADE, QUANTIDADE, CUSTOUNITARIO, CODMOTIVO, "
                                 "USUARIO) VALUES ('2026-12-01', '{}', '01', '02', '00000001', 'U', 1, 1, "
                                 "'01', 'ERP')",
                                 documento))) {
            std::lock_guard trava(mutex_);
            transferencias_.push_back(documento);
        }
    }
}

// Returns a copy taken under the lock so the caller never reads while the worker appends.
std::map<std::string, std::vector<std::string>> UsuarioErp::alteracoes() const {
    std::lock_guard trava(mutex_);
    return alteracoes_;
}

std::vector<std::string> UsuarioErp::transferencias() const {
    std::lock_guard trava(mutex_);
    return transferencias_;
}

std::vector<std::string> UsuarioErp::erros() const {
    std::lock_guard trava(mutex_);
    return erros_;
}

// The update is left uncommitted, so its rows stay locked until the destructor rolls it back;
// constructor errors propagate to the test.
SessaoPresa::SessaoPresa(db::ConnectionParams params, const std::string& update) : conexao_(std::move(params)) {
    conexao_.open();
    conexao_.startTransaction();
    conexao_.execute(update);
}

SessaoPresa::~SessaoPresa() {
    // Errors are swallowed because a destructor must not throw.
    try {
        conexao_.rollback();
    } catch (const std::exception&) {
    }
}

} // namespace live
