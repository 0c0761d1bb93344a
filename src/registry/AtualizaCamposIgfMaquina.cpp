/*
 * Adds the columns ULTIMOID and ULTIDSERVER to IGFMAQUINA when a schema probe does not find them.
 * Both public functions pass a column name, its ALTER TABLE and an error prefix to one shared
 * helper.
 */
#include "registry/AtualizaCamposIgfMaquina.h"

#include "base/ComContexto.h"
#include "db/Query.h"
#include "db/TransactionScope.h"
#include "registry/Erro.h"

namespace registry {
namespace {

void adicionaCampo(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& cnQuorvan,
                   const std::string& campo, const std::string& comando, const std::string& contexto) {
    // The probe runs before any transaction is opened, so calling either function again on a
    // database that already has the column does nothing.
    if (rotinas.fbExisteObjeto(cnQuorvan, campo, "IGFMAQUINA", schema::tipo::campo))
        return;
    base::comContexto<Erro>(contexto, [&] {
        // The scope is opened inside the context wrapper, so an exception from execute leaves it
        // uncommitted and reaches the caller as Erro with the given text.
        db::TransactionScope transacao(cnQuorvan);
        db::Query query(cnQuorvan);
        query.setSql(comando);
        query.execute();
        transacao.commit();
    });
}

} // namespace

void AtualizaCampoUltimoID(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& cnQuorvan) {
    adicionaCampo(rotinas, cnQuorvan, "ULTIMOID", "ALTER TABLE IGFMAQUINA ADD ULTIMOID INTEIRO ",
                  "Ocorreu erro ao atualizar campo ultimoid na tabela igfmaquina. Motivo: ");
}

void AtualizaCampoUltIDServer(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& cnQuorvan) {
    adicionaCampo(rotinas, cnQuorvan, "ULTIDSERVER", "ALTER TABLE IGFMAQUINA ADD ULTIDSERVER INTEIRO ",
                  "Ocorreu erro ao atualizar campo UltIDServer na tabela igfmaquina. Motivo: ");
}

} // namespace registry
