// Two administrators change the targets at once through the loopback server, each with
// `integweb targets`, while a replication process keeps moving the marks of the targets: every
// round ends in exactly what both asked for, and no target's marks are reset or lost.
#include "BancoCadastro.h"

#include "db/Error.h"
#include "db/ScriptRunner.h"
#include "registry/CadFilial.h"
#include "support/BancoNoServidor.h"
#include "support/ProcessoFilho.h"
#include "support/RowsAsText.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Textos = std::vector<std::string>;

// Commits one step of the marks of 02 and 03 at a time, as the replication does while it
// delivers; counts the steps that reached 03.
class Replicacao {
public:
    explicit Replicacao(const testsupport::BancoNoServidor& banco) : conexao_(banco.conecta()) {
        linha_ = std::thread([this] {
            while (!parar_) {
                try {
                    conexao_->startTransaction();
                    conexao_->execute(
                        "UPDATE IGFMAQUINA SET ULTIMOID = ULTIMOID + 1 WHERE MAQUINA IN ('02', '03')");
                    conexao_->commit();
                    ++passos_;
                } catch (const db::Error&) {
                    // A row the console holds is taken from under this step: it is undone.
                    if (conexao_->inTransaction())
                        conexao_->rollback();
                }
            }
        });
    }
    ~Replicacao() { para(); }
    // Stops it; the steps committed.
    int para() {
        parar_ = true;
        if (linha_.joinable())
            linha_.join();
        return passos_;
    }

private:
    std::unique_ptr<db::Connection> conexao_;
    std::atomic<bool> parar_{false};
    int passos_ = 0;
    std::thread linha_;
};

// The fixture's own statements meet the replication's steps as the console's do: a row changed
// while they waited fails them, and they are run again.
void preparaApesarDaReplicacao(db::Connection& c, const std::string& script) {
    for (int tentativa = 1;; ++tentativa) {
        try {
            db::runScript(c, script);
            return;
        } catch (const db::Error&) {
            if (tentativa == 100)
                throw;
        }
    }
}

struct Rodada {
    const char* nome;
    const char* webService;
    const char* inicio; // the targets before each round, set by a third attachment
    Textos add;
    Textos remove;
    std::string saidaAdd;
    std::string saidaRemove;
    const char* alvosFinais; // IGFMAQUINA but 03's marks, which the replication moves
};

TEST(TargetsServer, ConcurrentAddAndRemoveEndInWhatBothAskedAndKeepEveryMark) {
    const Rodada rodadas[] = {
        {"branches",
         "N",
         "DELETE FROM IGFMAQUINA WHERE MAQUINA IN ('01', '02');"
         "INSERT INTO IGFMAQUINA (MAQUINA, ULTIMOID, ULTIDSERVER) VALUES ('02', 7, 5);",
         {"targets", "add", "01"},
         {"targets", "remove", "02"},
         "Filial 01 - Matriz São Paulo: registrada.\n",
         "Filial 02 - Filial Goiânia: removida.\n",
         "01|0000|0|500"},
        {"machines",
         "S",
         "DELETE FROM IGFMAQUINA WHERE MAQUINA IN ('01', '02');"
         "INSERT INTO IGFMAQUINA (MAQUINA, MAQUINAECF, ULTIMOID, ULTIDSERVER) VALUES ('02', '001', 7, 5);"
         "INSERT INTO IGFMAQUINA (MAQUINA, MAQUINAECF, ULTIMOID, ULTIDSERVER) VALUES ('02', '002', 4, 3);",
         {"targets", "add", "01", "--maquina", "1"},
         {"targets", "remove", "02", "--maquina", "002"},
         "Filial 01, máquina 001 (Matriz São Paulo): registrada.\n",
         "Filial 02, máquina 002 (Filial Goiânia): removida.\n",
         "01|001|0|500,02|001|*"},
    };
    constexpr int Rodadas = 6;
    for (const auto& rodada : rodadas) {
        SCOPED_TRACE(rodada.nome);
        testsupport::BancoNoServidor banco(
            cadastrotest::BancoCadastro::modelo(cadastrotest::BancoCadastro::Tipo::Atualizado),
            std::string("targets-") + rodada.nome);
        if (!banco.disponivel())
            GTEST_SKIP() << "no test server (INTEGWEB_TEST_SERVER not set)";
        auto c = banco.conecta();
        {
            registry::CadFilial cad(*c); // the columns of the marks
            cad.FormCreate();
        }
        db::runScript(
            *c, std::string("DELETE FROM PARAWEB; INSERT INTO PARAWEB (UTILIZAINTEGWEBSERVICE) VALUES ('") +
                    rodada.webService +
                    "');"
                    "DELETE FROM MVINTEGGERAL;"
                    "INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA) VALUES (500, 'I', 'CLIENTE');"
                    "UPDATE IGFMAQUINA SET ULTIMOID = 0, ULTIDSERVER = 9 WHERE MAQUINA = '03';");
        Replicacao replicacao(banco);
        for (int r = 0; r < Rodadas; ++r) {
            SCOPED_TRACE(r);
            preparaApesarDaReplicacao(*c, rodada.inicio);
            testsupport::ProcessoFilho adiciona(banco.comando(INTEGWEB_CLI, rodada.add));
            testsupport::ProcessoFilho remove(banco.comando(INTEGWEB_CLI, rodada.remove));
            const auto fimAdiciona = adiciona.aguarda();
            const auto fimRemove = remove.aguarda();
            EXPECT_EQ(fimAdiciona.codigo, 0) << fimAdiciona.erros;
            EXPECT_EQ(fimRemove.codigo, 0) << fimRemove.erros;
            EXPECT_EQ(fimAdiciona.saida, rodada.saidaAdd);
            EXPECT_EQ(fimRemove.saida, rodada.saidaRemove);

            // What the two asked for, and nothing else: 02's other machine keeps its row (its
            // marks move with the replication, checked below for 03).
            std::string alvos;
            for (const auto& linha :
                 testsupport::rowsAsText(*c, "SELECT MAQUINA, MAQUINAECF, ULTIMOID, ULTIDSERVER FROM "
                                             "IGFMAQUINA WHERE MAQUINA <> '03' "
                                             "ORDER BY 1, 2")) {
                const bool marcasMovidas = linha.starts_with("02|001|");
                alvos += (alvos.empty() ? "" : ",") + (marcasMovidas ? std::string("02|001|*") : linha);
            }
            EXPECT_EQ(alvos, rodada.alvosFinais);
        }
        const int passos = replicacao.para();
        // Every step the replication committed on 03 is there: nobody rewrote its row.
        EXPECT_EQ(
            testsupport::rowsAsText(
                *c, "SELECT MAQUINA, MAQUINAECF, ULTIMOID, ULTIDSERVER FROM IGFMAQUINA WHERE MAQUINA = '03'"),
            Textos{"03|0000|" + std::to_string(passos) + "|9"});
        EXPECT_GT(passos, 0);
    }
}

} // namespace
