/*
 * Declares the branch record, whose members and column table both come from one property list,
 * INTEGWEB_PROPRIEDADES_TFILIAIS. Expanded here with INTEGWEB_MEMBRO_REGISTRO, the list gives the
 * struct's data members in the list's order. Expanded in TFiliais.cpp with
 * INTEGWEB_COLUNAS_REGISTRO, it gives the table that colunas returns. Adding, renaming or moving
 * an entry therefore changes the members and the column table at once, and the two stay in step
 * only through that shared list. The city and state records are filled by TFiliaisDao::montaFilial
 * after the row's own columns are read.
 */
#pragma once

#include "login/ColunasRegistro.h"
#include "login/TCidades.h"
#include "login/TEstados.h"

#include <optional>
#include <span>

// The branch record's properties, in the ERP's order: property, how it is read, column of
// FILIAIS, what a database without the column means, value at creation. Columns from
// GERARETENCAOISS on came with later ERP versions and are read only where present; the ERP keeps
// INDEXIGIBILIDADEISS and INDINCENTIVOFISCAL as text. The city and the state records are not in
// the table: they are looked up by CODCIDADE and ESTADO.
#define INTEGWEB_PROPRIEDADES_TFILIAIS(P)                                                                    \
    P(Codempresa, Texto, "CODEMPRESA", Obrigatoria, {})                                                      \
    P(Nomeempresa, Texto, "NOMEEMPRESA", Obrigatoria, {})                                                    \
    P(Cgc, Texto, "CGC", Obrigatoria, {})                                                                    \
    P(Inscest, Texto, "INSCEST", Obrigatoria, {})                                                            \
    P(Endereco, Texto, "ENDERECO", Obrigatoria, {})                                                          \
    P(Bairro, Texto, "BAIRRO", Obrigatoria, {})                                                              \
    P(Estado, Texto, "ESTADO", Obrigatoria, {})                                                              \
    P(Cep, Texto, "CEP", Obrigatoria, {})                                                                    \
    P(Codcidade, Texto, "CODCIDADE", Obrigatoria, {})                                                        \
    P(Razaosocial, Texto, "RAZAOSOCIAL", Obrigatoria, {})                                                    \
    P(Telefone, Texto, "TELEFONE", Obrigatoria, {})                                                          \
    P(Mascaractb, Texto, "MASCARACTB", Obrigatoria, {})                                                      \
    P(Abertoinicio, DataHora, "ABERTOINICIO", Obrigatoria, {})                                               \
    P(Abertofim, DataHora, "ABERTOFIM", Obrigatoria, {})                                                     \
    P(Lancinicio, DataHora, "LANCINICIO", Obrigatoria, {})                                                   \
    P(Lancfim, DataHora, "LANCFIM", Obrigatoria, {})                                                         \
    P(Numeroap, Texto, "NUMEROAP", Obrigatoria, {})                                                          \
    P(Demonstraresucxa, Texto, "DEMONSTRARESUCXA", Obrigatoria, {})                                          \
    P(Seriefiliais, Texto, "SERIEFILIAIS", Obrigatoria, {})                                                  \
    P(Abertoinifisc, DataHora, "ABERTOINIFISC", Obrigatoria, {})                                             \
    P(Abertofimfisc, DataHora, "ABERTOFIMFISC", Obrigatoria, {})                                             \
    P(Email, Texto, "EMAIL", Obrigatoria, {})                                                                \
    P(Seriesintegra, Texto, "SERIESINTEGRA", Obrigatoria, {})                                                \
    P(Usaripi, Texto, "USARIPI", Obrigatoria, {})                                                            \
    P(Especienf, Texto, "ESPECIENF", Obrigatoria, {})                                                        \
    P(Seriesintegrad, Texto, "SERIESINTEGRAD", Obrigatoria, {})                                              \
    P(Registrojunta, Texto, "REGISTROJUNTA", Obrigatoria, {})                                                \
    P(Ordemlivroent, Inteiro, "ORDEMLIVROENT", Obrigatoria, {})                                              \
    P(Ordemlivrosaida, Inteiro, "ORDEMLIVROSAIDA", Obrigatoria, {})                                          \
    P(Ordemlivroregicms, Inteiro, "ORDEMLIVROREGICMS", Obrigatoria, {})                                      \
    P(Ordemdiario, Inteiro, "ORDEMDIARIO", Obrigatoria, {})                                                  \
    P(Ordemrazao, Inteiro, "ORDEMRAZAO", Obrigatoria, {})                                                    \
    P(Contador, Texto, "CONTADOR", Obrigatoria, {})                                                          \
    P(Crc, Texto, "CRC", Obrigatoria, {})                                                                    \
    P(Inscmunicipal, Texto, "INSCMUNICIPAL", Obrigatoria, {})                                                \
    P(Ordemlivroentserv, Inteiro, "ORDEMLIVROENTSERV", Obrigatoria, {})                                      \
    P(Observacaonf, Texto, "OBSERVACAONF", Obrigatoria, {})                                                  \
    P(Dadosadicnf, Texto, "DADOSADICNF", Obrigatoria, {})                                                    \
    P(Filialativa, Texto, "FILIALATIVA", Obrigatoria, {})                                                    \
    P(Nire, Texto, "NIRE", Obrigatoria, {})                                                                  \
    P(Socioprincipal, Texto, "SOCIOPRINCIPAL", Obrigatoria, {})                                              \
    P(Cpfprincipal, Texto, "CPFPRINCIPAL", Obrigatoria, {})                                                  \
    P(Nomecontadorprincipal, Texto, "NOMECONTADORPRINCIPAL", Obrigatoria, {})                                \
    P(Crcprincipal, Texto, "CRCPRINCIPAL", Obrigatoria, {})                                                  \
    P(Geraarqecf, Texto, "GERAARQECF", Obrigatoria, {})                                                      \
    P(Caminhotxtecf, Texto, "CAMINHOTXTECF", Obrigatoria, {})                                                \
    P(Numero, Texto, "NUMERO", Obrigatoria, {})                                                              \
    P(Complemento, Texto, "COMPLEMENTO", Obrigatoria, {})                                                    \
    P(Codcnae, Texto, "CODCNAE", Obrigatoria, {})                                                            \
    P(Logofilial, Texto, "LOGOFILIAL", Obrigatoria, {})                                                      \
    P(Seriefiliaisservico, Texto, "SERIEFILIAISSERVICO", Obrigatoria, {})                                    \
    P(Cfopnotaseried, Texto, "CFOPNOTASERIED", Obrigatoria, {})                                              \
    P(Sigla, Texto, "SIGLA", Obrigatoria, {})                                                                \
    P(Codcaps, Inteiro, "CODCAPS", Obrigatoria, {})                                                          \
    P(Fax, Texto, "FAX", Obrigatoria, {})                                                                    \
    P(Cpfcontador, Texto, "CPFCONTADOR", Obrigatoria, {})                                                    \
    P(Cnpjcontador, Texto, "CNPJCONTADOR", Obrigatoria, {})                                                  \
    P(Cepcontador, Texto, "CEPCONTADOR", Obrigatoria, {})                                                    \
    P(Enderecocontador, Texto, "ENDERECOCONTADOR", Obrigatoria, {})                                          \
    P(Numendcontador, Texto, "NUMENDCONTADOR", Obrigatoria, {})                                              \
    P(Complendcontador, Texto, "COMPLENDCONTADOR", Obrigatoria, {})                                          \
    P(Bairrocontador, Texto, "BAIRROCONTADOR", Obrigatoria, {})                                              \
    P(Fonecontador, Texto, "FONECONTADOR", Obrigatoria, {})                                                  \
    P(Faxcontador, Texto, "FAXCONTADOR", Obrigatoria, {})                                                    \
    P(Emailcontador, Texto, "EMAILCONTADOR", Obrigatoria, {})                                                \
    P(Codcidadecontador, Texto, "CODCIDADECONTADOR", Obrigatoria, {})                                        \
    P(Cod_filial_java, Texto, "COD_FILIAL_JAVA", Obrigatoria, {})                                            \
    P(Contaredutesouraria, Inteiro, "CONTAREDUTESOURARIA", Obrigatoria, {})                                  \
    P(Regimetributario, Texto, "REGIMETRIBUTARIO", Obrigatoria, {})                                          \
    P(Formaapuracaolpresumido, Inteiro, "FORMAAPURACAOLPRESUMIDO", Obrigatoria, {})                          \
    P(Version, DataHora, "VERSION", Obrigatoria, {})                                                         \
    P(Idfilialjava, Inteiro, "IDFILIALJAVA", Obrigatoria, {})                                                \
    P(CadEspInss_Cei, Texto, "CADESPINSS_CEI", Obrigatoria, {})                                              \
    P(GeraRetencaoISS, Inteiro, "GERARETENCAOISS", Opcional, {})                                             \
    P(CST_Padrao_SN, Texto, "CST_PADRAO_SN", Opcional, {})                                                   \
    P(CSOSN_Padrao_SN, Texto, "CSOSN_PADRAO_SN", Opcional, {})                                               \
    P(UtilizaquorvanCheckout, Inteiro, "UTILIZAQUORVANCHECKOUT", Opcional, {})                               \
    P(CodVertical, Inteiro, "CODVERTICAL", Opcional, {})                                                     \
    P(INDEXIGIBILIDADEISS, InteiroDeTexto, "INDEXIGIBILIDADEISS", Opcional, {})                              \
    P(INDINCENTIVOFISCAL, InteiroDeTexto, "INDINCENTIVOFISCAL", Opcional, {})                                \
    P(TransitoJulgado, Inteiro, "TRANSITOJULGADO", Opcional, {})                                             \
    P(OrigemProcessoC111, Inteiro, "ORIGEMPROCESSOC111", Opcional, {})                                       \
    P(IdentificacaoProcessoC111, Texto, "IDENTIFICACAOPROCESSOC111", Opcional, {})                           \
    P(Excesso_Sublimite_Rec_Bruta, Inteiro, "EXCESSO_SUBLIMITE_REC_BRUTA", Opcional, {})                     \
    P(UtilizavaECF, Inteiro, "UTILIZAVAECF", Opcional, {})                                                   \
    P(Empresa_Emissao_Fiscal_CAPS, Inteiro, "EMPRESA_EMISSAO_FISCAL_CAPS", Opcional, {})                     \
    P(Client_Id_CAPS, Texto, "CLIENT_ID_CAPS", Opcional, {})                                                 \
    P(Caracteristica_Tributaria, Inteiro, "CARACTERISTICA_TRIBUTARIA", Opcional, 99)                         \
    P(Logo_Principal, Texto, "Logo_Principal", Opcional, {})                                                 \
    P(FraseISSDigital, Texto, "FRASEISSDIGITAL", Opcional, {})                                               \
    P(SenhaISSDigital, Texto, "SENHAISSDIGITAL", Opcional, {})                                               \
    P(Token_AutoCenter, Texto, "TOKEN_AUTOCENTER", Opcional, {})                                             \
    P(ICMSIncideSobreDIFAL, Inteiro, "ICMSINCIDESOBREDIFAL", Opcional, {})                                   \
    P(EnvXML_Data_Ult_Disparo, DataHora, "ENVXML_DATA_ULT_DISPARO", Opcional, {})                            \
    P(EnvXML_Usuario_Disparo, Texto, "ENVXML_USUARIO_DISPARO", Opcional, {})                                 \
    P(EnvXML_EmProcessamento, Texto, "ENVXML_EMPROCESSAMENTO", Opcional, {})                                 \
    P(UsuarioSmartTEF, Texto, "USUARIO_SMART_TEF", Opcional, {})                                             \
    P(SenhaSmartTEF, Texto, "SENHA_SMART_TEF", Opcional, {})                                                 \
    P(ChaveSmartTEF, Texto, "CHAVE_SMART_TEF", Opcional, {})

namespace login {

// One branch of the group (a row of FILIAIS): a plain value holder, one member per property.
// The console only carries the fiscal and accounting columns.
struct TFiliais {
    // Expands into one data member per list entry, named by the entry's first field, so branch
    // code reads filial.Cgc or filial.Codempresa. Most column names are the property name in
    // capitals, but not all: UsuarioSmartTEF reads USUARIO_SMART_TEF, SenhaSmartTEF reads
    // SENHA_SMART_TEF and ChaveSmartTEF reads CHAVE_SMART_TEF, so searching the schema by property
    // name will not find those columns. Caracteristica_Tributaria is the only entry whose creation
    // value is not empty: it starts at 99.
    INTEGWEB_PROPRIEDADES_TFILIAIS(INTEGWEB_MEMBRO_REGISTRO)

    // The branch's city and state: empty records at creation; after a load, nothing when
    // CIDADES or ESTADOS has no row for the branch's codes.
    std::optional<TCidades> Cidade = TCidades{};
    // TFiliaisDao::lista fills both for each branch through montaFilial, and busca passes
    // montaFilial to buscaRegistro. A branch whose CODCIDADE or ESTADO has no matching row carries
    // nothing here, while its own Codcidade and Estado still hold the codes, so test both before
    // use.
    std::optional<TEstados> UF = TEstados{};

    // Defined in TFiliais.cpp by INTEGWEB_COLUNAS_REGISTRO from the same property list, and
    // static, so every branch shares one table.
    static std::span<const Coluna<TFiliais>> colunas();
};

} // namespace login
