/*
 * Lists each CADUSUA user property once, as an X-macro. From that one list both the struct's
 * members and its column table are built, so a new property needs only a new line here.
 * Obrigatoria columns must exist in the table. Opcional ones are skipped where the database lacks
 * them. The Nenhuma entries have an empty column name, so they are never loaded and keep their
 * value at creation. A column's name need not match the property's spelling or case:
 * ExibeStatusBackupNow is read from EXIBE_STATUS_BACKUPNOW, and AcessarRentabilidadePrevenda from
 * AcessarRentabilidadePreVenda.
 */
#pragma once

#include "login/ColunasRegistro.h"

#include <span>

// The user record's properties, in the ERP's order: property, how it is read, column of CADUSUA,
// what a database without the column means, value at creation. Columns from HabilitaPrecodeCustoOrdProd
// on came with later ERP versions and are read only where present.
#define INTEGWEB_PROPRIEDADES_TCADUSUA(P)                                                                    \
    P(Usuario, TextoAparado, "Usuario", Obrigatoria, {})                                                     \
    P(Senha, Texto, "Senha", Obrigatoria, {})                                                                \
    P(Nome, Texto, "Nome", Obrigatoria, {})                                                                  \
    P(Lotacao, Texto, "Lotacao", Obrigatoria, {})                                                            \
    P(Cargo, Texto, "Cargo", Obrigatoria, {})                                                                \
    P(Re, Texto, "Re", Obrigatoria, {})                                                                      \
    P(Ramal, Texto, "Ramal", Obrigatoria, {})                                                                \
    P(Departamento, Texto, "Departamento", Obrigatoria, {})                                                  \
    P(Impressora, Texto, "Impressora", Obrigatoria, {})                                                      \
    P(Alfa, Texto, "Alfa", Obrigatoria, {})                                                                  \
    P(Equipamento, Texto, "Equipamento", Obrigatoria, {})                                                    \
    P(Podemexerdata, Texto, "Podemexerdata", Obrigatoria, {})                                                \
    P(Codvendedor, Texto, "Codvendedor", Obrigatoria, {})                                                    \
    P(Codempresa, Texto, "Codempresa", Obrigatoria, {})                                                      \
    P(Codcomprador, Texto, "Codcomprador", Obrigatoria, {})                                                  \
    P(Autorizaoc, Texto, "Autorizaoc", Obrigatoria, {})                                                      \
    P(Autorizasolic, Texto, "Autorizasolic", Obrigatoria, {})                                                \
    P(Autorizadireta, Texto, "Autorizadireta", Obrigatoria, {})                                              \
    P(Alteraprecoorc, Texto, "Alteraprecoorc", Obrigatoria, {})                                              \
    P(Percdescmax, Real, "Percdescmax", Obrigatoria, {})                                                     \
    P(Percdescmaxcart, Real, "Percdescmaxcart", Obrigatoria, {})                                             \
    P(Prazomediomax, Inteiro, "Prazomediomax", Obrigatoria, {})                                              \
    P(Gerente, Texto, "Gerente", Obrigatoria, {})                                                            \
    P(Tipospedidocancela, Texto, "Tipospedidocancela", Obrigatoria, {})                                      \
    P(Codopercautorizados, Texto, "Codopercautorizados", Obrigatoria, {})                                    \
    P(Usuariosdescliq, Texto, "Usuariosdescliq", Obrigatoria, {})                                            \
    P(Liberatroca, Texto, "Liberatroca", Obrigatoria, {})                                                    \
    P(Autorizalimcli, Texto, "Autorizalimcli", Obrigatoria, {})                                              \
    P(Percmaxdescliq, Real, "Percmaxdescliq", Obrigatoria, {})                                               \
    P(Podebaixarcheque, Texto, "Podebaixarcheque", Obrigatoria, {})                                          \
    P(Podeestornarcheque, Texto, "Podeestornarcheque", Obrigatoria, {})                                      \
    P(Podealterarnumerodovoid, Texto, "Podealterarnumerodovoid", Obrigatoria, {})                            \
    P(Tempoocioso, Inteiro, "Tempoocioso", Obrigatoria, {})                                                  \
    P(Precosaalterar, Texto, "Precosaalterar", Obrigatoria, {})                                              \
    P(Codperfilce, Texto, "Codperfilce", Obrigatoria, {})                                                    \
    P(Tpvendaautorizados, Texto, "Tpvendaautorizados", Obrigatoria, {})                                      \
    P(Ativo, Texto, "Ativo", Obrigatoria, {})                                                                \
    P(Acessasomatoria, Texto, "Acessasomatoria", Obrigatoria, {})                                            \
    P(Alteraprecolaudoassis, Texto, "Alteraprecolaudoassis", Obrigatoria, {})                                \
    P(Alteradescprodorc, Texto, "Alteradescprodorc", Obrigatoria, {})                                        \
    P(Digital1, Texto, "Digital1", Obrigatoria, {})                                                          \
    P(Digital2, Texto, "Digital2", Obrigatoria, {})                                                          \
    P(Digital3, Texto, "Digital3", Obrigatoria, {})                                                          \
    P(Imprimevendaaprazo, Texto, "Imprimevendaaprazo", Obrigatoria, {})                                      \
    P(Tpvendaautorizadosorc, Texto, "Tpvendaautorizadosorc", Obrigatoria, {})                                \
    P(Aprovaconferenciaoc, Inteiro, "Aprovaconferenciaoc", Obrigatoria, {})                                  \
    P(Naoalteraouexclui, Texto, "Naoalteraouexclui", Obrigatoria, {})                                        \
    P(Exibetelaboasvindas, Texto, "Exibetelaboasvindas", Obrigatoria, {})                                    \
    P(Ordenamenu, Texto, "Ordenamenu", Obrigatoria, {})                                                      \
    P(Version, DataHora, "Version", Obrigatoria, {})                                                         \
    P(HabilitaPrecodeCustoOrdProd, Inteiro, "HabilitaPrecodeCustoOrdProd", Opcional, {})                     \
    P(CancelaFaturamentoAposPrazo, Inteiro, "CancelaFaturamentoAposPrazo", Opcional, {})                     \
    P(IdUsuarioJava, Inteiro, "IdUsuarioJava", Opcional, {})                                                 \
    P(PermissaoListaClientes, Inteiro, "PermissaoListaClientes", Opcional, {})                               \
    P(CodigoAleatorio, Inteiro, "", Nenhuma, {})                                                             \
    P(NivelPermissaoPesquisa, Inteiro, "NivelPermissaoPesquisa", Opcional, {})                               \
    P(PercMaxDescCheckout, Real, "PercMaxDescCheckout", Opcional, {})                                        \
    P(ExcluirItemDAV, Logico, "EXCLUIRITEMDAV", Opcional, false)                                             \
    P(FaturarDAV, Logico, "FATURARDAV", Opcional, false)                                                     \
    P(GravarDAV, Logico, "GRAVARDAV", Opcional, false)                                                       \
    P(PesqClienteCPFCNPJ, Logico, "PESQCLIENTECPFCNPJ", Opcional, false)                                     \
    P(AlteraPrecoCustoVendaManual, Inteiro, "ALTERAPRECOCUSTOVENDAMANUAL", Opcional, {})                     \
    P(AlteraTPOImpostosPrevenda, Logico, "ALTERATPOIMPOSTOSPREVENDA", Opcional, false)                       \
    P(BaixaNegativacaoCliente, Logico, "BAIXANEGATIVACAOCLIENTE", Opcional, false)                           \
    P(Consultaclienteporcpfcnpj, Logico, "CONSULTACLIENTEPORCPFCNPJ", Opcional, false)                       \
    P(Liberanfdevolucaocomdiferenca, Inteiro, "Liberanfdevolucaocomdiferenca", Opcional, {})                 \
    P(PermissaoAbaPreco, Logico, "", Nenhuma, false)                                                         \
    P(ImprimeRelOutrasFiliais, Inteiro, "ImprimeRelOutrasFiliais", Opcional, 1)                              \
    P(TpvendaAutCheckout, Texto, "", Nenhuma, {})                                                            \
    P(TpLancBancario, Texto, "TpLancBancario", Opcional, {})                                                 \
    P(EstornaPagtoDigital, Logico, "EstornaPagtoDigital", Opcional, false)                                   \
    P(Baixa_Credito_Fornecedor, Inteiro, "Baixa_Credito_Fornecedor", Opcional, {})                           \
    P(Estorna_Credito_Fornecedor, Inteiro, "Estorna_Credito_Fornecedor", Opcional, {})                       \
    P(AlteraTipoDocReceberPrevenda, Inteiro, "AlteraTipoDocReceberPrevenda", Opcional, {})                   \
    P(InformaTaxaJurosPrevenda, Logico, "InformaTaxaJurosPrevenda", Opcional, true)                          \
    P(AcessarRentabilidadePrevenda, Logico, "AcessarRentabilidadePreVenda", Opcional, false)                 \
    P(ConsultaPedidosFaturados, Logico, "ConsultaPedidosFaturados", Opcional, true)                          \
    P(ConsultaPedidosNaoFaturados, Logico, "ConsultaPedidosNaoFaturados", Opcional, true)                    \
    P(Alerta_Devolucao_Entrega, Inteiro, "Alerta_Devolucao_Entrega", Opcional, {})                           \
    P(ExibeStatusBackupNow, Logico, "EXIBE_STATUS_BACKUPNOW", Opcional, false)                               \
    P(AgendaEnvioXML, Logico, "AGENDAENVIOXML", Opcional, false)                                             \
    P(DisparaEnvioXML, Logico, "DISPARAENVIOXML", Opcional, false)                                           \
    P(AlteraOperacaoPreVenda, Inteiro, "ALTERAOPERACAOPREVENDA", Opcional, {})

namespace login {

// One user of the ERP (a row of CADUSUA): a plain value holder, one member per property.
// The console reads few of them (Usuario, Senha, Ativo, Codempresa, Podemexerdata, Alfa,
// Tempoocioso, Ordenamenu, the three Digital templates) and carries the rest unchanged.
struct TCadusua {
    // Each entry becomes one member here, starting from its last field. ImprimeRelOutrasFiliais
    // starts at 1, so a user loaded from a database without that column keeps 1.
    // InformaTaxaJurosPrevenda and the two ConsultaPedidos flags start true, and the other Logico
    // entries start false. Usuario is the only property read as TextoAparado.
    INTEGWEB_PROPRIEDADES_TCADUSUA(INTEGWEB_MEMBRO_REGISTRO)

    // The columns the properties are loaded from, in the order above.
    static std::span<const Coluna<TCadusua>> colunas();
};

} // namespace login
