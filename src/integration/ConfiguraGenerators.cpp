/*
 * Sets up the G_TRANSFEST and G_NUMORD generators once per database, using
 * ParaWeb.DTCRIACAOGENERATOR as the done mark: when the column exists nothing happens. Start
 * values come from the local branch code and the number of branches, with each product checked to
 * fit 32 bits. After both generators are set, the mark column is added, the NUMORD procedure is
 * created and the column is stamped, in that order, and the procedure's warning is returned.
 */
#include "integration/ConfiguraGenerators.h"

#include "base/ComContexto.h"
#include "db/Transacoes.h"
#include "db/TransactionScope.h"
#include "integration/CriaProcedureNumOrd.h"
#include "integration/GaranteEstrutura.h"
#include "integration/TabelasIntegracao.h"
#include "schema/DesfazSemFalha.h"
#include "schema/Erro.h"
#include "schema/TextoSql.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace integracao {
namespace {

// The branch of this database: the lowest one that is not registered as a machine.
std::int64_t codigoEmpresaLocal(db::Connection& conexao) {
    db::Query query(conexao);
    query.setSql("Select Filiais.CodEmpresa From Filiais     Where Filiais.CodEmpresa Not In (        Select "
                 "IgfMaquina.Maquina From IgfMaquina) Order By Filiais.CodEmpresa");
    query.open();
    // No row, or a blank code, gives branch 0.
    const auto texto = query.eof() ? std::string() : schema::apara(query.field("CodEmpresa").asString());
    if (texto.empty())
        return 0;
    std::int64_t codigo = 0;
    // The whole text must be digits (a sign is accepted), so "12a" is rejected rather than read as
    // 12.
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), codigo);
    if (erro != std::errc() || fim != texto.data() + texto.size())
        throw schema::Erro("Falha ao configurar os generators: o código da empresa local \"" + texto +
                           "\" não é um número.");
    return codigo;
}

std::int64_t quantidadeFiliais(db::Connection& conexao) {
    db::Query query(conexao);
    query.setSql("Select Count(CodEmpresa) As Qtde From Filiais");
    query.open();
    // COUNT always returns one row, so no eof check is needed.
    return query.field("Qtde").asInt();
}

// A generator's start value is a signed 32-bit number; a product beyond it would wrap.
std::int32_t valorInicial(const char* generator, std::int64_t codigo, std::int64_t valor) {
    // Example: branch 25 gives 25 × 100'000'000 = 2'500'000'000, above 2'147'483'647, so it throws
    // before any generator is touched; branch 21 gives 2'100'000'000 and fits.
    if (valor < std::numeric_limits<std::int32_t>::min() || valor > std::numeric_limits<std::int32_t>::max())
        throw schema::Erro("Falha ao configurar o generator " + std::string(generator) +
                           ": o valor inicial " + std::to_string(valor) +
                           ", calculado para a empresa local " + std::to_string(codigo) +
                           ", não cabe em um inteiro de 32 bits.");
    return static_cast<std::int32_t>(valor);
}

void marcaCriacao(db::Connection& conexao) {
    base::comContexto<schema::Erro>("Falha ao atualizar data de criação do generator na tabela paraweb. Motivo:", [&] {
        db::TransactionScope tx(conexao);
        db::Query query(conexao);
        query.setSql("Update ParaWeb Set DTCRIACAOGENERATOR = (Select CURRENT_TIMESTAMP from rdb$database)");
        query.execute();
        tx.commit();
    });
}

} // namespace

std::optional<std::string> ConfiguraGenerators(const schema::TRotinasComunsConfiguracao& rotinas,
                                               db::Connection& cnQuorvan, db::Query& query) {
    const auto& paraWeb = tabelas::paraWeb;
    const auto& marca = paraWeb.coluna("DTCRIACAOGENERATOR");
    if (rotinas.fbExisteObjeto(cnQuorvan, std::string(marca.nome), std::string(paraWeb.nome),
                               schema::tipo::campo))
        return std::nullopt;

    const std::int64_t codigo = codigoEmpresaLocal(cnQuorvan);
    const std::int64_t filiais = quantidadeFiliais(cnQuorvan);
    // Example: 5 branches give divisor 4, step 500'000'000, and branch 3 starts G_NUMORD at
    // 1'500'000'000; a single branch keeps divisor 1.
    const std::int64_t divisor = filiais == 1 ? 1 : filiais - 1;
    const auto inicioTransf = valorInicial("G_TRANSFEST", codigo, codigo * 100'000'000);
    const auto inicioNumOrd = valorInicial("G_NUMORD", codigo, codigo * (2'000'000'000 / divisor));

    // The mark column is added only after both generators are set, so a failure before it leaves
    // the column missing and the next run redoes the whole setup.
    rotinas.fbAtualizaGenerator(cnQuorvan, query, "G_TRANSFEST", inicioTransf);
    rotinas.fbAtualizaGenerator(cnQuorvan, query, "G_NUMORD", inicioNumOrd);
    GaranteColuna(rotinas, cnQuorvan, query, paraWeb, marca);
    auto aviso = CriaProcedureNumOrd(rotinas, cnQuorvan, true);
    // The stamp needs the column, so it comes after GaranteColuna.
    marcaCriacao(cnQuorvan);
    return aviso;
}

} // namespace integracao
