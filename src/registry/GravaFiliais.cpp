#include "registry/GravaFiliais.h"

#include "base/ComContexto.h"
#include "db/Query.h"
#include "db/TransactionScope.h"
#include "registry/Erro.h"

#include <cstdint>
#include <functional>

namespace registry {
namespace {

std::int64_t maiorOrdem(db::Connection& cnQuorvan) {
    db::Query query(cnQuorvan);
    query.setSql("Select Max(Ordem) As Ordem From MvIntegGeral");
    query.open();
    return query.eof() ? 0 : query.field("ORDEM").asInt();
}

bool existe(db::Query& consulta, const std::string& sql) {
    consulta.setSql(sql);
    consulta.open();
    const bool achou = !consulta.eof();
    consulta.close();
    return achou;
}

// The common frame of both stores: one transaction, the highest ORDEM read once, every line.
void grava(db::Connection& cnQuorvan, const std::vector<Linha>& linhas,
           const std::function<void(const Linha&, const std::string& ordem, db::Query& consulta,
                                    db::Query& comando)>& gravaLinha) {
    base::comContexto<Erro>(std::string(MensagemErroGravar), [&] {
        db::TransactionScope transacao(cnQuorvan);
        const std::string ordem = std::to_string(maiorOrdem(cnQuorvan));
        db::Query consulta(cnQuorvan);
        db::Query comando(cnQuorvan);
        for (const auto& linha : linhas)
            gravaLinha(linha, ordem, consulta, comando);
        transacao.commit();
    });
}

} // namespace

void GravaFiliais(db::Connection& cnQuorvan, const std::vector<Linha>& linhas) {
    grava(cnQuorvan, linhas,
          [](const Linha& linha, const std::string& ordem, db::Query& consulta, db::Query& comando) {
              const std::string maquina = db::quote(linha.filial);
              if (!linha.marcada) {
                  comando.setSql("Delete From IGFMaquina Where Maquina = " + maquina);
                  comando.execute();
              } else if (!existe(consulta, "Select Maquina From IGFMaquina Where Maquina = " + maquina)) {
                  comando.setSql("Insert Into IGFMaquina ( Maquina, UltimoID, UltIDServer ) Values (" +
                                 maquina + ",0," + ordem + ")");
                  comando.execute();
              }
          });
}

void GravaFiliaisMaquinas(db::Connection& cnQuorvan, const std::vector<Linha>& linhas) {
    grava(cnQuorvan, linhas,
          [](const Linha& linha, const std::string& ordem, db::Query& consulta, db::Query& comando) {
              const std::string alvo = " Where Maquina = " + db::quote(linha.filial) +
                                       " And MaquinaECF = " + db::quote(linha.maquina);
              if (!linha.marcada) {
                  comando.setSql("Delete From IGFMaquina" + alvo);
                  comando.execute();
              } else if (!existe(consulta, "Select Maquina From IGFMaquina" + alvo)) {
                  comando.clearSql();
                  comando.addLine("Insert Into IGFMaquina ( Maquina, UltimoID, UltIDServer,MaquinaECF )");
                  comando.addLine("Values (:PMaquina, :PUltimoID, :PUltIDServer, :PMaquinaECF)");
                  comando.param("PMaquina") = linha.filial;
                  comando.param("PUltimoID") = "0";
                  comando.param("PUltIDServer") = ordem;
                  comando.param("PMaquinaECF") = linha.maquina;
                  comando.execute();
              }
          });
}

} // namespace registry
