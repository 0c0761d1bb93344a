// The structure updaters of TRotinasComunsConfiguracao: tables, fields, nullability,
// generators, keys and indices. Each asks first, changes only what differs, and commits.

#include "base/ComContexto.h"
#include "db/Transacoes.h"
#include "db/TransactionScope.h"
#include "schema/DesfazSemFalha.h"
#include "schema/Erro.h"
#include "schema/PreparaConsulta.h"
#include "schema/TRotinasComunsConfiguracao.h"
#include "schema/TextoSql.h"

#include <sstream>

namespace schema {
namespace {

// Any nulidade that mesmoTexto does not match with NOT NULL, an empty one included, asks for a
// nullable field.
bool pedeNotNull(const std::string& nulidade) {
    return mesmoTexto(nulidade, "NOT NULL");
}

// The SET list that writes the default into a field: a dialect-1 string literal.
std::string listaPreenchimento(const std::string& campo, const std::string& padrao) {
    return campo + "= " + entreAspasDuplas(padrao);
}

std::string erroCampo(const std::string& tabela, const std::string& campo) {
    return "fbAtualizaEstruturaCampo - TAB:" + tabela + " CAMP:" + campo + "Exceção: ";
}

} // namespace

bool TRotinasComunsConfiguracao::fbAtualizaEstruturaTabela(db::Connection& conexao, db::Query& query,
                                                           const std::string& tabela,
                                                           const std::string& campo,
                                                           const std::string& dominio,
                                                           const std::string& nulidade) const {
    db::TransactionScope tx(conexao);
    // The commit runs inside the context, so a failing commit is reported with the table and field
    // as well.
    base::comContexto<Erro>("fbAtualizaEstruturaTabela TAB:" + tabela + " CAMP:" + campo, [&] {
        preparaConsulta(conexao, query);
        query.setSql("CREATE TABLE " + tabela + "(" + campo + " " + dominio + " " + nulidade + ")");
        query.execute();
        tx.commit();
    });
    return true;
}

bool TRotinasComunsConfiguracao::fbAtualizaEstruturaCampo(db::Connection& conexao, db::Query& query,
                                                          const std::string& tabela, const std::string& campo,
                                                          const std::string& dominio,
                                                          const std::string& nulidade,
                                                          const std::string& padrao) const {
    // The open work is committed first, so a failure of the previous step shows here and not
    // inside a schema change; the new transaction holds the probes below.
    db::ConfirmaTransacao(conexao, 1);
    db::IniciaTransacao(conexao, 1);

    // The tipo::tabela probe asks for the table: a missing table is created holding only this
    // field, the default is written into its NULL rows, and the method returns without the domain
    // check below.
    if (!fbExisteObjeto(conexao, campo, tabela, tipo::tabela)) {
        fbAtualizaEstruturaTabela(conexao, query, tabela, campo, dominio, nulidade);
        db::ConfirmaTransacao(conexao, 1);
        db::IniciaTransacao(conexao, 1);
        fbAtualizaDados(conexao, query, "A", tabela, listaPreenchimento(campo, padrao), campo + " IS NULL");
        db::ConfirmaTransacao(conexao, 1);
        return true;
    }

    if (!fbExisteObjeto(conexao, dominio, tabela, tipo::dominio)) {
        // A missing domain stops the call before any change to the field.
        desfazSemFalha(conexao);
        throw Erro("fbAtualizaEstruturaCampo - Exceção: Dominio não existe " + dominio);
    }

    bool preenchido = false;
    if (fbExisteObjeto(conexao, campo, tabela, tipo::campo)) {
        // A later run with the same arguments finds the domain equal and only then reaches the
        // nullability comparison below.
        if (fbTipoCampo(tabela, campo) != dominio) {
            // The nullability is left as it is when the domain changes.
            db::TransactionScope tx(conexao);
            base::comContexto<Erro>(erroCampo(tabela, campo), [&] {
                preparaConsulta(conexao, query);
                query.setSql(domainSwitchSql(variante(conexao), tabela, campo, dominio));
                query.execute();
                tx.commit();
            });
        } else if (pedeNotNull(nulidade) != fbExisteObjeto(conexao, campo, tabela, tipo::campoNaoNulo)) {
            // Firebird 3 refuses NOT NULL while NULLs remain: the default goes in first.
            if (pedeNotNull(nulidade) && !padrao.empty() && variante(conexao) == ServerVariant::Firebird3) {
                preencheNulos(conexao, query, tabela, campo, padrao);
                // Marks the fill as done so the fill at the end does not scan the table again.
                preenchido = true;
            }
            // On other variants, or with no default, the flag changes with no fill first.
            fbAtualizaNulidadeCampo(conexao, tabela, campo, nulidade);
        }
    } else {
        db::TransactionScope tx(conexao);
        base::comContexto<Erro>(erroCampo(tabela, campo), [&] {
            preparaConsulta(conexao, query);
            // A padrao of only spaces adds no DEFAULT clause, yet, being non-empty, still reaches
            // the fill at the end.
            if (!apara(padrao).empty())
                query.setSql("ALTER TABLE " + tabela + " ADD " + campo + " " + dominio + " DEFAULT " +
                             db::quote(padrao) + " " + nulidade);
            else
                query.setSql("ALTER TABLE " + tabela + " ADD " + campo + " " + dominio + " " + nulidade);
            query.execute();
            tx.commit();
        });
    }

    // Every path that gets here with a default writes it into NULL rows once: here, or in the
    // Firebird 3 branch above.
    if (!padrao.empty() && !preenchido)
        preencheNulos(conexao, query, tabela, campo, padrao);
    db::ConfirmaTransacao(conexao, 1);
    return true;
}

void TRotinasComunsConfiguracao::preencheNulos(db::Connection& conexao, db::Query& query,
                                               const std::string& tabela, const std::string& campo,
                                               const std::string& padrao) const {
    // Each fill suspends capture and switches the table's triggers off and on, and scans the
    // whole table: skipped when it cannot change a row. A NOT NULL column holds no NULL.
    if (fbExisteObjeto(conexao, campo, tabela, tipo::campoNaoNulo))
        return;
    {
        db::Query nulos(conexao);
        nulos.setParamCheck(false);
        // The probe fetches at most one row and reads none of its data; an empty result means
        // there is nothing to fill.
        nulos.setSql("SELECT FIRST 1 1 FROM " + tabela + " WHERE " + campo + " IS NULL");
        nulos.open();
        if (nulos.eof())
            return;
    }
    db::IniciaTransacao(conexao, 1);
    // The fill goes through fbAtualizaDados and so through AtualizaSemCaptura, which keeps it out
    // of the change log and switches the ERP's update triggers off around it.
    fbAtualizaDados(conexao, query, "A", tabela, listaPreenchimento(campo, padrao), campo + " IS NULL");
    db::ConfirmaTransacao(conexao, 1);
}

bool TRotinasComunsConfiguracao::fbAtualizaNulidadeCampo(db::Connection& conexao, const std::string& tabela,
                                                         const std::string& campo,
                                                         const std::string& nulidade) const {
    db::TransactionScope tx(conexao);
    base::comContexto<Erro>(erroCampo(tabela, campo), [&] {
        db::Query query(conexao);
        query.setParamCheck(false);
        // nullFlagSql gives the statement for the server variant, setting or clearing the flag as
        // pedeNotNull decides.
        query.setSql(nullFlagSql(variante(conexao), tabela, campo, pedeNotNull(nulidade)));
        query.execute();
        // Firebird 3 checks the rows at commit: remaining NULLs fail here.
        tx.commit();
    });
    return true;
}

bool TRotinasComunsConfiguracao::fbAtualizaGenerator(db::Connection& conexao, db::Query& query,
                                                     const std::string& generator,
                                                     std::int32_t valorInicial) const {
    // Committing first keeps a failure of the previous step out of the CREATE below.
    db::ConfirmaTransacao(conexao, 1);
    // An existing generator keeps its value.
    if (fbExisteObjeto(conexao, generator, "", tipo::generator))
        return true;
    {
        db::TransactionScope tx(conexao);
        base::comContexto<Erro>("fbAtualizaGenerator GEN:" + generator + "Exceção: ", [&] {
            preparaConsulta(conexao, query);
            query.setSql("Create Generator " + generator);
            query.execute();
            // The commit inside the context reports a failing CREATE with the generator's name.
            tx.commit();
        });
    }
    // The start value goes only to a generator created here, in a commit of its own after the
    // CREATE; 0 leaves it as created.
    if (valorInicial != 0)
        return fbDefineValorGenerator(conexao, query, generator, valorInicial);
    return true;
}

bool TRotinasComunsConfiguracao::fbDefineValorGenerator(db::Connection& conexao, db::Query& query,
                                                        const std::string& generator,
                                                        std::int32_t valor) const {
    db::TransactionScope tx(conexao);
    base::comContexto<Erro>("FbAtualizaGenerator GEN:" + generator + "Exceção: ", [&] {
        preparaConsulta(conexao, query);
        // Example: generator GEN_PEDIDO and valor 100 give "SET GENERATOR GEN_PEDIDO TO 100".
        query.setSql("SET GENERATOR " + generator + " TO " + std::to_string(valor));
        query.execute();
        tx.commit();
    });
    return true;
}

bool TRotinasComunsConfiguracao::fbAtualizaEstruturaConstraint(
    db::Connection& conexao, db::Query& query, const std::string& tipoConstraint,
    const std::string& constraint, const std::string& campos, const std::string& tabela,
    const std::string& camposReferencia, const std::string& tabelaReferencia) const {
    db::ConfirmaTransacao(conexao, 1);
    db::IniciaTransacao(conexao, 1);
    // Probed once; both branches below decide on this answer.
    const bool existe = fbExisteObjeto(conexao, constraint, tabela, tipo::constraint);

    // A failure rolls back: a key that failed at commit (duplicates) would otherwise stay
    // pending and make every later commit on the connection fail with it.
    if (tipoConstraint != "PK") {
        if (existe) {
            db::ConfirmaTransacao(conexao, 1);
            return true;
        }
        base::comContexto<Erro>("fbAtualizaEstruturaConstraint TAB:" + tabela + " CONST:" + constraint + "Exceção: ",
                                [&] {
                                    db::TransactionScope tx(conexao);
                                    preparaConsulta(conexao, query);
                                    query.setSql("ALTER TABLE " + tabela + " ADD CONSTRAINT " + constraint +
                                                 " FOREIGN KEY (" + campos + ") REFERENCES " + tabelaReferencia +
                                                 " (" + camposReferencia + ")");
                                    query.execute();
                                    tx.commit();
                                });
        return true;
    }

    if (existe) {
        // The key's index bears the constraint's name.
        if (fbCamposIndice(constraint, campos)) {
            db::ConfirmaTransacao(conexao, 1);
            return true;
        }
        return base::comContexto<Erro>(
            "fbAtualizaEstruturaConstraint - TAB:" + tabela + " CAMP:" + constraint + "Exceção: ", [&] {
                db::TransactionScope tx(conexao);
                preparaConsulta(conexao, query);
                query.setSql("ALTER TABLE " + tabela + " DROP CONSTRAINT " + constraint);
                query.execute();
                tx.commit();
                // The drop is committed before the call, so the fresh probe at its start no longer
                // sees the key.
                return fbAtualizaEstruturaConstraint(conexao, query, tipoConstraint, constraint, campos, tabela,
                                                     camposReferencia, tabelaReferencia);
            });
    }

    const std::string falhaAoCriar = "fbAtualizaEstruturaConstraint TAB:" + tabela + " CAMP:" + constraint + "Exceção: ";
    std::istringstream lista(campos);
    // Each column of the key is made NOT NULL first, in its own transaction: "A, B" gives the
    // pieces "A" and "B" after trimming.
    for (std::string peca; std::getline(lista, peca, ',');) {
        peca = apara(peca);
        db::TransactionScope tx(conexao);
        // A failing probe reaches the caller as the probe raised it.
        const bool naoNulo = fbExisteObjeto(conexao, peca, tabela, tipo::campoNaoNulo);
        base::comContexto<Erro>(falhaAoCriar, [&] {
            // Only nullable columns are altered; one already NOT NULL is left as it is.
            if (!naoNulo)
                fbAtualizaNulidadeCampo(conexao, tabela, peca, "NOT NULL");
        });
        tx.commit();
    }
    base::comContexto<Erro>(falhaAoCriar, [&] {
        // The open work is committed before the key, so the ADD runs in a fresh transaction.
        db::ConfirmaTransacao(conexao, 1);
        db::TransactionScope tx(conexao);
        preparaConsulta(conexao, query);
        // The key names campos as given, not the trimmed pieces.
        query.setSql("ALTER TABLE " + tabela + " ADD CONSTRAINT " + constraint + " PRIMARY KEY (" + campos + ")");
        query.execute();
        tx.commit();
    });
    return true;
}

bool TRotinasComunsConfiguracao::fbAtualizaEstruturaIndex(db::Connection& conexao, const std::string& indice,
                                                          const std::string& tabela,
                                                          const std::string& campos, bool unico) const {
    // An existing index returns false without comparing its fields or uniqueness; true means it
    // was created here.
    if (fbExisteObjeto(conexao, indice, tabela, tipo::indice))
        return false;
    db::TransactionScope tx(conexao);
    base::comContexto<Erro>("fbAtualizaEstruturaIndex TAB: " + tabela + " CAMP:" + campos + " - Exceção: ", [&] {
        db::Query query(conexao);
        query.setParamCheck(false);
        query.setSql(std::string(unico ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + indice + " ON " + tabela +
                     "(" + campos + ")");
        query.execute();
        tx.commit();
    });
    return true;
}

void TRotinasComunsConfiguracao::PExcluirIndex(db::Connection& conexao, const std::string& indice) const {
    db::Query query(conexao);
    query.setParamCheck(false);
    base::comContexto<Erro>("PExcluirIndex Indice: " + indice + " - Exceção: ", [&] {
        // The index is first made inactive and then dropped, each in its own commit; if the drop
        // fails the index stays inactive and the error carries its name.
        for (const std::string& sql : {"ALTER INDEX " + indice + " INACTIVE", "DROP INDEX " + indice}) {
            db::TransactionScope tx(conexao);
            query.setSql(sql);
            query.execute();
            tx.commit();
        }
    });
}

} // namespace schema
