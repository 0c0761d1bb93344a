/*
 * The console's periphery: each call writes one DEBUG line to the file log under the sender
 * "TPeriferiaErp", naming the branch, state, or user and system it received.
 */
#include "login/PeriferiaErp.h"

#include "log/TLogArquivo.h"

namespace login {
namespace {

constexpr std::string_view Remetente = "TPeriferiaErp";

void registra(const std::string& texto) {
    logs::LogArquivo().Debug(Remetente, texto);
}

} // namespace

void PeriferiaErp::VerificaAlertaFiscal(const std::string& codEmpresa) {
    registra("Verificação de alertas fiscais do ERP não disponível neste console (filial " + codEmpresa +
             ").");
}

void PeriferiaErp::AtualizaSchemasFiscais(const std::string& codEmpresa) {
    registra("Atualização dos schemas fiscais do ERP não disponível neste console (filial " + codEmpresa +
             ").");
}

void PeriferiaErp::AvisoCodigoBeneficio(const std::string& estado) {
    registra("Aviso de código de benefício do ERP não disponível neste console (UF " + estado + ").");
}

// The connection and the menu item are not touched, so the personal menu keeps whatever children
// it already had.
void PeriferiaErp::PreencheMeuMenu(db::Connection&, const std::string& usuario, ItemMenu&,
                                   const std::string& sistema) {
    registra("Menu pessoal do ERP não disponível neste console (usuário " + usuario + ", sistema " + sistema +
             ").");
}

// A function-local static, built on the first call; every later call returns the same object.
PeriferiaErp& periferiaPadrao() {
    static PeriferiaErp periferia;
    return periferia;
}

} // namespace login
