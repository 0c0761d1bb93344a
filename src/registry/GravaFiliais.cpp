#include "registry/GravaFiliais.h"

#include "base/ComContexto.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/TransactionScope.h"
#include "registry/Erro.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace registry {
namespace {

constexpr std::intptr_t iscNoDup = 335544349;
constexpr std::intptr_t iscUniqueKeyViolation = 335544665;

// The statements of one store, in its transaction.
class Gravacao {
    db::Connection& cnQuorvan_;
    std::optional<std::string> ordem_;

public:
    explicit Gravacao(db::Connection& cnQuorvan)
        : cnQuorvan_(cnQuorvan), consulta(cnQuorvan), comando(cnQuorvan) {}

    // The highest ORDEM, read once and only when a row is to be inserted.
    const std::string& ordem() {
        if (!ordem_) {
            db::Query query(cnQuorvan_);
            query.setSql("Select Max(Ordem) As Ordem From MvIntegGeral");
            query.open();
            ordem_ = std::to_string(query.eof() ? 0 : query.field("ORDEM").asInt());
        }
        return *ordem_;
    }

    bool existe(const std::string& sql) {
        consulta.setSql(sql);
        consulta.open();
        const bool achou = !consulta.eof();
        consulta.close();
        return achou;
    }

    // The target's rows are locked first: a lock waits for a replication process that is
    // writing a row's marks and then takes the row as committed, where the delete alone would
    // fail on the row that changed while it waited.
    Efeito remove(const std::string& condicao) {
        consulta.setSql("Select Maquina From IGFMaquina" + condicao + " With Lock");
        for (consulta.open(); !consulta.eof(); consulta.next()) {
        }
        consulta.close();
        comando.setSql("Delete From IGFMaquina" + condicao);
        return comando.execute() > 0 ? Efeito::Removida : Efeito::NaoRegistrada;
    }

    // The insert prepared in `comando`, after `existe` found no row. Another store may have
    // inserted the same target meanwhile: the key is then taken, and the target registered all
    // the same once that store has committed; while it has not, the key is held.
    Efeito insere(const std::string& existe) {
        try {
            comando.execute();
            return Efeito::Registrada;
        } catch (const db::Error& e) {
            if (!e.hasCode(iscUniqueKeyViolation) && !e.hasCode(iscNoDup))
                throw;
            if (!this->existe(existe))
                throw db::TabelaEmUso("IGFMAQUINA", e);
            return Efeito::JaRegistrada;
        }
    }

    db::Query consulta;
    db::Query comando;
};

std::vector<Efeito> grava(db::Connection& cnQuorvan, const std::vector<Alteracao>& alteracoes,
                          const std::function<Efeito(const Alteracao&, Gravacao&)>& gravaUma) {
    return base::comContexto<Erro>(std::string(MensagemErroGravar), [&] {
        return db::emUso("IGFMAQUINA", [&] {
            db::TransactionScope transacao(cnQuorvan);
            Gravacao gravacao(cnQuorvan);
            std::vector<Efeito> efeitos;
            efeitos.reserve(alteracoes.size());
            for (const auto& alteracao : alteracoes)
                efeitos.push_back(gravaUma(alteracao, gravacao));
            transacao.commit();
            return efeitos;
        });
    });
}

} // namespace

std::vector<Efeito> GravaFiliais(db::Connection& cnQuorvan, const std::vector<Alteracao>& alteracoes) {
    return grava(cnQuorvan, alteracoes, [](const Alteracao& alteracao, Gravacao& g) {
        const std::string maquina = db::quote(alteracao.filial);
        const std::string condicao = " Where Maquina = " + maquina;
        if (!alteracao.registrar)
            return g.remove(condicao);
        const std::string existe = "Select Maquina From IGFMaquina" + condicao;
        if (g.existe(existe))
            return Efeito::JaRegistrada;
        g.comando.setSql("Insert Into IGFMaquina ( Maquina, UltimoID, UltIDServer ) Values (" + maquina +
                         ",0," + g.ordem() + ")");
        return g.insere(existe);
    });
}

std::vector<Efeito> GravaFiliaisMaquinas(db::Connection& cnQuorvan,
                                         const std::vector<Alteracao>& alteracoes) {
    return grava(cnQuorvan, alteracoes, [](const Alteracao& alteracao, Gravacao& g) {
        const std::string condicao = " Where Maquina = " + db::quote(alteracao.filial) +
                                     " And MaquinaECF = " + db::quote(alteracao.maquina);
        if (!alteracao.registrar)
            return g.remove(condicao);
        const std::string existe = "Select Maquina From IGFMaquina" + condicao;
        if (g.existe(existe))
            return Efeito::JaRegistrada;
        const std::string& ordem = g.ordem();
        g.comando.clearSql();
        g.comando.addLine("Insert Into IGFMaquina ( Maquina, UltimoID, UltIDServer,MaquinaECF )");
        g.comando.addLine("Values (:PMaquina, :PUltimoID, :PUltIDServer, :PMaquinaECF)");
        g.comando.param("PMaquina") = alteracao.filial;
        g.comando.param("PUltimoID") = "0";
        g.comando.param("PUltIDServer") = ordem;
        g.comando.param("PMaquinaECF") = alteracao.maquina;
        return g.insere(existe);
    });
}

} // namespace registry
