#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "schema/Erro.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace integracao {

// The number of steps the opening upgrade announces to its progress display.
inline constexpr int passosAnunciadosAtualizacao = 73;

// Called before each step of the opening upgrade with the step's number (from 1), the
// number of steps announced and what the step ensures. The display is the caller's: it
// opens before the call and closes when the call returns or fails.
using ProgressoAtualizacao = std::function<void(int passo, int total, std::string_view descricao)>;

struct ResultadoAtualizacaoCampos {
    // TRANSFESTOQUE.DATASINC existed before the run. When it did not, this run added it and
    // the caller runs AtualizaDataSincTransfEstoque once it is done (the configuration
    // window does so when it closes).
    bool dataSincExistia = false;
    // The one-time fill of TRANSFESTOQUE.DATASINC is due: this run added the column, or an
    // earlier run that added it died or failed before the fill was done. The caller runs
    // AtualizaDataSincTransfEstoque when this is set.
    bool dataSincPendente = false;
    // Warnings of steps after which the upgrade went on (PATUALIZANUMORD could not be
    // created): the caller shows them.
    std::vector<std::string> avisos;
    // Rows the purge of delivered items deleted. Their old versions stay in the tables until
    // a reader walks over them; the caller has them collected (RecolheVersoesExcluidas) once
    // it holds no transaction that would keep them alive.
    std::int64_t linhasPurgadas = 0;
};

// The failure of the opening upgrade: "Erro ao atualizar campos. Motivo: " + the failing
// step's message. Steps done before it stay committed; the next run resumes, because done
// steps change nothing.
class ErroAtualizacaoCampos : public schema::Erro {
public:
    ErroAtualizacaoCampos(const std::string& motivo, bool adicionouDataSinc);
    // The run added TRANSFESTOQUE.DATASINC before it stopped: the next run finds the column
    // and will not report it as added, so the caller runs AtualizaDataSincTransfEstoque all
    // the same.
    bool adicionouDataSinc() const { return adicionouDataSinc_; }

private:
    bool adicionouDataSinc_;
};

// The opening upgrade of the integration schema, run by the configuration window before it
// loads anything: 27 idempotent steps on cnQuorvan, each toolkit call committing its own
// work, that add what is missing of the integration tables, columns (with defaults filled
// into NULLs on every run), keys, indices and generators, fill the functionality catalog,
// rewrite the serial-number triggers of MVGERAL, purge fully delivered change items,
// create the delivery history and the queue triggers, and create PATUALIZANUMORD (without
// running it). On every run INTEGMAQUINA_IDX1 is dropped and created again.
//
// Before the first step it checks the columns the integration presumes in MVINTEGGERAL,
// INTEGMAQUINA and IGFMAQUINA (CamposPresumidosAusentes): when any is missing nothing is
// changed and ErroAtualizacaoCampos names them. Then a missing MVINTEGGERAL is created
// whole, with its key, as OK creates it. The first failing step stops the run with
// ErroAtualizacaoCampos. query is the caller's reusable statement on cnQuorvan.
//
// Work a run promises to finish later is recorded in the database (schema/Pendencias.h):
// every run first switches back on the ERP triggers an interrupted run left off and puts
// the capture switch back (RetomaTriggersECaptura); PARATLM.INTEGGERAL is added (set to 0
// where it is new) before PATUALIZANUMORD, which reads it.
ResultadoAtualizacaoCampos AtualizaCamposIntegracao(const schema::TRotinasComunsConfiguracao& rotinas,
                                                    db::Connection& cnQuorvan, db::Query& query,
                                                    const ProgressoAtualizacao& progresso = {});

} // namespace integracao
