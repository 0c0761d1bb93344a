/*
 * Checks the offline-functionality catalog in two layers: first the in-memory data alone (area
 * names, the 740 area-table pairs, their order and the eleven tables shared by two areas), then
 * AtualizaFuncionalidades writing that catalog into a demo database. The database tests hang a
 * Gravador subclass on the connection and compare the recorded statements against the constants
 * below, by exact text, order and named parameters; the constants reproduce the console's
 * statements blank for blank. The tests cover creating the two tables and their keys, a first
 * filling, and a second run that only reads. They also cover keeping the user's choices and
 * foreign rows, renaming area 10, undoing everything on failure, a concurrent console, resuming a
 * half-created table, keys under another name, the error text and a query bound to another
 * connection.
 */
#include "integration/CatalogoFuncionalidades.h"
#include "integration/AtualizaFuncionalidades.h"

#include "db/Error.h"
#include "db/Query.h"
#include "schema/Erro.h"
#include "schema/TRotinasComunsConfiguracao.h"
#include "support/Gravador.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using integracao::funcionalidades;
using integracao::funcionalidadesTabelas;
using integracao::nomeFuncionalidade;
using integracao::tabelasDaFuncionalidade;
using Par = std::pair<int, std::string>;

// The statements as the console sends them, blanks included.
const std::string criaArea =
    "CREATE TABLE FUNCIONALIDADEOFFLINE (       IDENTIFICADOR      INTEIRO NOT NULL,                        "
    "NOMEFUNCIONALIDADE VARCHAR40,                               INTEGRA            VARCHAR1);               "
    " "
    "           ";
// Named key on IDENTIFICADOR alone, sent as its own statement after the CREATE; a table left
// without a key later receives only this ALTER.
const std::string chaveArea =
    "ALTER TABLE FUNCIONALIDADEOFFLINE ADD CONSTRAINT PK_FUNCIONALIDADEOFFLINE PRIMARY KEY (IDENTIFICADOR)";
// Both columns are NOT NULL because together they form the key that chavePar adds.
const std::string criaPar = "CREATE TABLE FUNCIONALIDADETABELAOFFLINE (     IDENTIFICADOR      INTEIRO NOT "
                            "NULL,                         "
                            "   NOMETABELA         VARCHAR50 NOT NULL);                     ";
const std::string chavePar =
    "ALTER TABLE FUNCIONALIDADETABELAOFFLINE ADD CONSTRAINT PK_FUNCIONALIDADETABELAOFFLINE "
    "PRIMARY KEY (IDENTIFICADOR,NOMETABELA)";
// The lookup matches identifier and name together. A row with the right identifier but another
// name is not found, so the following insert runs into the primary key, which is the first case of
// the failure test.
const std::string procuraArea =
    "SELECT FUNCIONALIDADEOFFLINE.IDENTIFICADOR        FROM FUNCIONALIDADEOFFLINE                     WHERE "
    "FUNCIONALIDADEOFFLINE.IDENTIFICADOR = :PIDENTIFICADOR    AND FUNCIONALIDADEOFFLINE.NOMEFUNCIONALIDADE = "
    ":PNOMEFUNCIONALIDADE ";
// The write for every area except 10.
const std::string insereArea = "Insert Into FUNCIONALIDADEOFFLINE                               (   "
                               "IDENTIFICADOR,NOMEFUNCIONALIDADE,INTEGRA)  "
                               "  VALUES (:PIDENTIFICADOR,:PNOMEFUNCIONALIDADE,:PINTEGRA)";
// Used only for area 10: MATCHING on IDENTIFICADOR turns an existing row of that number into the
// catalog's name and INTEGRA, instead of clashing with its key.
const std::string renomeiaArea = " Update Or Insert Into FUNCIONALIDADEOFFLINE                    "
                                 "(IDENTIFICADOR,NOMEFUNCIONALIDADE,INTEGRA)     "
                                 "Values (:PIDENTIFICADOR, :PNOMEFUNCIONALIDADE,                :PINTEGRA) "
                                 "MATCHING (IDENTIFICADOR)        ";
// Sent before each pair's insert on a first filling.
const std::string procuraPar = "SELECT FUNCIONALIDADETABELAOFFLINE.IDENTIFICADOR        FROM "
                               "FUNCIONALIDADETABELAOFFLINE                     "
                               "WHERE FUNCIONALIDADETABELAOFFLINE.IDENTIFICADOR = :PIDENTIFICADOR    AND "
                               "FUNCIONALIDADETABELAOFFLINE.NOMETABELA "
                               "= :PNOMETABELA ";
const std::string inserePar = "Insert Into FUNCIONALIDADETABELAOFFLINE                            (   "
                              "IDENTIFICADOR,          NOMETABELA )  "
                              "VALUES      ( :PIDENTIFICADOR,        :PNOMETABELA ) ";
// Opens the message of the schema::Erro that a failed filling throws; the server's own text
// follows it unchanged.
const std::string prefixoErro = "Erro ao incluir funcionalidade. Motivo.: ";

// Tells a write from a read by whole-text equality with the three write constants, so any change
// of spacing or case in the sent SQL leaves the statement uncounted.
bool escreve(const std::string& sql) {
    return sql == insereArea || sql == renomeiaArea || sql == inserePar;
}

// ---------------------------------------------------------------------------------------------
// The catalog's data

TEST(CatalogoFuncionalidadesDados, DezoitoAreasNumeradasEmOrdemComNomesQueCabemNaColuna) {
    auto areas = funcionalidades();
    // Eighteen areas, which the loop checks are numbered 1 to 18 in list order with no gap.
    ASSERT_EQ(areas.size(), 18u);
    std::set<std::string_view> nomes;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        EXPECT_EQ(areas[i].identificador, static_cast<int>(i) + 1);
        EXPECT_FALSE(areas[i].nome.empty());
        EXPECT_LE(areas[i].nome.size(), 40u) << areas[i].nome; // VARCHAR40
        nomes.insert(areas[i].nome);
    }
    // The set drops duplicates, so equal sizes mean no two areas share a name.
    EXPECT_EQ(nomes.size(), areas.size());

    // A few known names, plus 0 and 19 just outside the range, for which nomeFuncionalidade gives
    // an empty name.
    const std::pair<int, std::string_view> conhecidas[] = {{1, "CADASTRO"},
                                                           {2, "FINANCEIRO"},
                                                           {7, "NOTA FISCAL"},
                                                           {10, "CUPOM FISCAL/NFCE/SAT/MFE"},
                                                           {16, "DEMAIS TAB.CADASTRO"},
                                                           {18, "GERADOR RELATORIOS"},
                                                           {0, ""},
                                                           {19, ""}};
    for (auto [id, nome] : conhecidas)
        EXPECT_EQ(nomeFuncionalidade(id), nome) << id;
}

TEST(CatalogoFuncionalidadesDados, CadaAreaComSeuNumeroDeTabelasDaPrimeiraAUltima) {
    struct Caso {
        int area;
        std::size_t tabelas;
        std::string_view primeira, ultima;
    };
    // For each area: its table count and its first and last table; the counts add up to 740.
    const Caso casos[] = {
        {1, 245, "ABERTURACAIXA", "VLMOEDA"},
        {2, 65, "BORDERO", "SANGRIA"},
        {3, 53, "OS_DICIONARIOCAMPO", "VARPADR"},
        {4, 39, "COMPMATERIAL", "SOL_PROD_IND_I"},
        {5, 21, "COMPLPEDIDO", "VENDPDV"},
        {6, 7, "LIBERAORC", "ORCITENSKIT"},
        {7, 24, "BAIXANF", "VOLUMES"},
        {8, 13, "COMISSAOVENDAS2", "SERIEPRODUCAO"},
        {9, 52, "CADCHECKLIST", "VEICULOSOS"},
        {10, 46, "CFESATC", "VENDPDV"},
        {11, 11, "CONTROLEENTREGA", "LOGCE"},
        {12, 14, "CONFERENCIAOC", "OCITENSMAT"},
        {13, 10, "FECHAMC", "TANQUES"},
        {14, 11, "ACOMODACOES", "VISITAS"},
        {15, 4, "ACERTO", "CHEGADAI"},
        {16, 7, "CLIENTE", "PRODUTO"},
        {17, 94, "ALERTASCE", "TROCADEVOID"},
        {18, 24, "GREL_AGRUP", "GREL_TABELAS"},
    };
    std::size_t total = 0;
    for (const auto& caso : casos) {
        auto tabelas = tabelasDaFuncionalidade(caso.area);
        ASSERT_EQ(tabelas.size(), caso.tabelas) << "área " << caso.area;
        EXPECT_EQ(tabelas.front(), caso.primeira) << "área " << caso.area;
        EXPECT_EQ(tabelas.back(), caso.ultima) << "área " << caso.area;
        total += tabelas.size();
    }
    // The per-area lists summed equal the whole pair list, so that list holds nothing outside
    // areas 1 to 18, as the empty area 19 also shows.
    EXPECT_EQ(total, 740u);
    EXPECT_EQ(funcionalidadesTabelas().size(), 740u);
    EXPECT_TRUE(tabelasDaFuncionalidade(19).empty());
}

// The whole list, area by area, written as a comma-separated line per area.
TEST(CatalogoFuncionalidadesDados, ListaCompletaDeTabelasPorArea) {
    // Each area's tables as one literal joined by ", ", split below into (area, table) pairs in
    // the same order.
    const std::pair<int, std::string_view> listas[] = {
        {1, "ABERTURACAIXA, ACESSOMODULO, ACESSOS, AGENCIA, AGENDA, AGENDACONTATOSCALL,"
            " AGENDATELEFONE, AJUDANTES, ALIQPDV, APLICACAOMAT, APLICACOES, BAIRROS, BANCOS, BOMBAS,"
            " BONUS, CAB_RECEITAOFTALMOLOGICA, CADBOLC, CADCARTA, CADCHEQ, CADFABR, CADGNRE, CADLINHA,"
            " CADOCORRENCIA, CADOPER, CADPREVPAG, CADPREVPAGCC, CADSEGM, CADSIMILAR, CADUSUA, CALLCEN,"
            " CARTCON, CARTEIR, CAUSINV, CAUSINVMAT, CDOPERC, CDOPERC_CADUSUA, CENTROCUSTO, CEP,"
            " CEPBAI, CEPLOC, CEPLOGR, CFOP, CIDADES, CLASCLI, CLASFISC, CLASTIPOSERVICO, COBRADOR,"
            " COMISSAOESCALONADA, COMISSAONIVEL, COMPCLIE, COMPCLIENTE, COMPFORNECE, COMPRADOR,"
            " COMVEND, CONDPAG, CONFIGEMAIL, CONFIGETIQUETA, CONFIGETIQUETACAMPOS,"
            " CONFIGURAORDEMPRODUCAO, CONFIMP, CONFINTEG, CONFLEITOR, CONFPDV, CONFPESQUISA,"
            " CONFPORECF, CONFRETBANCOMTARIFA, CONTACT, CONTAS, CONTATOCALLCENTER, COR, CSOSN, CST,"
            " CST_CFOP, DEPENDENTE, EQUIPAMENTOS, ESCOLA, ESTADOS, FAMILIA, FERIADOS, FICHACADASTRAL,"
            " FICHATECC, FICHATECI, FILIAIS, FILIAISEMAIL, FILIAISTRANSF, FINANCEIRA, FORMAPAGTOECF,"
            " FORMULAC, FORMULAI, FORNECCONTATOS, FORNECE, FORPGTO, FOTOCLIENTE, GRADE,"
            " GRUPOMATERIAIS, GRUPOPATRIMONIAL, GRUPOSNAOVALIDAEST, GRUPROD, IDENMOE, ITENSPRODUCAO,"
            " KITPADRAO, KITSERIES, LEIAUTECAMPOS, LIBERAPRECODESC, LINHASFORNEC, LISTAESCOLARC,"
            " LISTAESCOLARI, LISTASERVICOSNFSE, LOCALMAT, LOCPROD, MATERIAIS, MEDICO, META,"
            " METACOMISSAO, METALOJA, METAVENDEDOR, MEUMENU, MODELOS, MODELOSNF, MOTIVONAOENTREGA,"
            " MOTIVONAOVENDA, MOTIVOTRANSF, MOTORISTAS, MOVLOG, MUNICIPIOS, OPERADOR, OPERADORASCEL,"
            " OS_CARGO, OS_CAUSA, OS_CLIENTE, OS_COLABORADOR, OS_COMBUSTIVEL, OS_CONTRATO, OS_COR,"
            " OS_DEFEITO, OS_DEFEITOCAUSA, OS_DEFEITOSERVICO, OS_MARCA, OS_MODELO, OS_MOTIVOCANCELMTO,"
            " OS_MOTIVODEVOLUCAO, OS_MOTIVORECUSA, OS_MOTIVOSUSPENSAO, OS_OSDEFEITO, OS_OSEQUIPAMENTO,"
            " OS_OSSERVICO, OS_OSVEICULO, OS_PRISMA, OS_PRODUTO, OS_PROPRIEDADE, OS_SETOR,"
            " OS_TIPOATENDIMENTO, OS_TIPOATIVIDADE, PAISES, PARCPEDC, PATRIMONIO, PCONTAS, PERICXA,"
            " PISCOFINSDIFERENCIADO, PLANOSFINANC, PRACTRA, PRDNCAD, PRDNCADNF, PRECOFILIAL,"
            " PRECOOPERADORAOFFLINE, PRECOSESPECIAIS, PRETERC, PRISMA, PRODAPLIC, PRODCLIENTE,"
            " PRODGRADE, PRODIMG, PRODTMP, PRODUCAO, PRODUNID, PRODUTOAUT, PRODUTODETALHE,"
            " PROFISSIONAL, PROJETOC, PROJETOI, PROMOCAO, PROMOCAOPRODUTO, RECEITAOFTALMOLOGICA,"
            " RELACIONAREFANT, RELAGRAD, REQUISITANTES, ROTAS, SEGURADORAS, SPEDCOMUNITPASSINANTE,"
            " SPEDENERGIACCONSUMO, SPEDENERGIAGTENSAO, SPEDENERGIATPLIGACAO, STATUSCE, STATUSCONTATO,"
            " STATUSENTREGA, STATUSOS, STATUSRECEITA, SUBGRADE, SUBGRUP, SUBGRUPOMATERIAIS,"
            " SUBTIPOCONTATO, TABCARNE, TABELAMEDICAO, TABEQUIVPONTOS, TABETQ, TABINTE, TABMENS,"
            " TABNAOINTE, TABPDV, TABPDV2, TABULADP, TABULANF, TABULANFD, TABULANFEMP, TABULAOC,"
            " TABULAOCMAT, TABULAOR, TABULAOR2, TABULAOS, TABULAPD, TABULASERVICO, TECNICO, TIPOCON,"
            " TIPOCONTATO, TIPODOC, TIPOFOR, TIPOLAN, TIPOLISTAESC, TIPOPROFISSIONAL,"
            " TIPOSERVICOPRODUTO, TIPOSMIDIA, TIPOVENDA, TRANSPT, TRIBUTACAOICMSEMPRESA, TURMA, TURNO,"
            " TURNOPROG, TURNOS, UNIDADES, VALIDAD, VARTEMPO, VARTIPO, VEICULOS, VENDEND, VLMOEDA"},
        {2, "BORDERO, BORDREC, CAIXAORC, CARTEIRABLOQLIQUIDACAO, CHEMITI, CHISTCTB, CHPREDEPOS,"
            " CHQTERC, CHTEPRO, CONVENCEFAT, CREDITOS, CRUZCONTA, CRUZCONTADEST, CRUZCONTAORIG,"
            " CXCENTRALIZADO, DESCPRAZOS, DESPESASDECOBRANCA, DOCAGRUPADOS, DOCUPAG, DOCUPAGFATURA,"
            " DOCUREC, DOCURECFATURA, FATURAPEDIDOAGRUP, FECHACXAC, FECHACXAI, FINANCIAMENTO, FLUXOCX,"
            " FLUXOCX_REALIZADO, JUROS_DOCUREC, LANCCTB, LANCPAD, LIQINTEGRADA, LIQLOTEPAGAR,"
            " LIQLOTERECEBER, LIQPAGARCHPRE, LIQPAGARCHPREESTORNO, LIQRECEBERCHEQUEPRE,"
            " LIQRECEBERCHEQUEPRECABEC, LIQRECEBERCHEQUEPREESTORNO, MOVIBAN, MOVIMEN, MOVIPAG,"
            " MOVIREC, MVLANCDESP, MVLANCREC, MVLANCTROCPGTO, MVSANGSUPR, NAGRUFATU,"
            " OCORRENCIADECOBRANCA, PAGARBI, PRAZONAOGERABOLETO, PRAZOSTIPOVENDA, PREDATA, PRELIQCAB,"
            " PRELIQCHE, PRELIQDOC, PREVISAOFLUXO, RATDOCUPAG, RATEIOCUSTO, RATEIOCUSTOCH,"
            " RATEIOCXACENTROCUSTO, RATNFEMAT, RECEBERBI, SALDOST, SANGRIA"},
        {3, "OS_DICIONARIOCAMPO, OS_DICIONARIOTELA, OS_FAIXACOMISSAO, PARABAN, PARABRASIMIX, PARACAD,"
            " PARACALL, PARACMP, PARACONFCEGA, PARACONTENT, PARACORAL, PARACTB, PARACXA, PARAECOM,"
            " PARAECOM_CONVENIO, PARAECOM_SERVICOENTREGA, PARAECOM_TIPOOPERACAO, PARAFAT, PARAHOT,"
            " PARAINT, PARALAZZUMIX, PARALIV, PARALOGIN, PARAMALA, PARAMAT, PARAMECF, PARAMENTREGA,"
            " PARAMPDV, PARAMREM, PARAMSPED, PARANF, PARANFE, PARANFEIMP, PARANFEIMPXSD, PARANFEWS,"
            " PARANFEXSD, PARANFSE, PARAORC, PARAOS, PARAPAG, PARAPDV, PARAPED, PARAPESQ, PARAPOSTO,"
            " PARAREC, PARARENTABILIDADE, PARATLM, PARAVEN2, PARAWEB, PARAWEB2, SENHALIBPED, VARCOREL,"
            " VARPADR"},
        {4, "COMPMATERIAL, COMPPROD, COMPPROD4, CONSIGNACAO, CONSIGNACAOLOTE, CONSUMOENTRADAACABADOS,"
            " CONTSER, CUSTOGERENCIAL, ENTMATPRIMAC, ENTMATPRIMAI, ENTRADAACABADOS, INCIEST,"
            " INCIESTMAT, INVENTA, INVENTAMAT, INVENTASERIE, LOTEMOVBAIXA, LOTEMOVBAIXAMAT, LOTES,"
            " LOTESMAT, MVCONSIGNACAO, MVCONSIGNACAOLOTE, MVCUPONSCANCELADOS, MVCXCENTRALIZADO,"
            " MVENTSAI, MVENTSAIMAT, MVGERAL, MVGERAL2, MVGERALMAT, MVINTEGTRANSFEST, MVLOTES,"
            " MVLOTESMAT, PRODUCMATPRIMAC, PRODUCMATPRIMAI, RESERVAPROD, RESERVASC, RESERVASI,"
            " SOL_PROD_IND_C, SOL_PROD_IND_I"},
        {5, "COMPLPEDIDO, COMPPEDIDOC, EMPRESTIMOC, EMPRESTIMOI, ENCCARTAO, ENCEFAT,"
            " FECHAMENTOCHECKOUT, FECHCANC, ITENSTROCAPEDIDO, LIBERAPEDIDO, PDVFISC, PEDIDOC,"
            " PEDIDOCCOMPL, PEDIDOI, PEDIDOICOMPL, PEDIDOIKIT, PEDIDOIRECEITUARIO, PEDIDOSAGRUPADOS,"
            " RASTREAMENTO, STATUSPEDIDO, VENDPDV"},
        {6, "LIBERAORC, ORCCABE, ORCCONVENIO, ORCERRO, ORCITEM, ORCITEMPROMOCAO, ORCITENSKIT"},
        {7, "BAIXANF, CIAPCAB, CIAPITEM, COMPLNF, COMPLNFE, COMPLNFEI, COMPLNFREDF, COMPLNFSE,"
            " INUTILIZACAONFE, LOTENFSE, NFEIMPORTADAS, NFENOMECOMP, NFENTRC, NFENTRCCOMPL,"
            " NFENTRCMAT, NFENTRI, NFENTRIICMSST, NFENTRIMAT, NFEPEDI, NFSAIDC, NFSAIDI, NUMERNF,"
            " TRANSPNF, VOLUMES"},
        {8, "COMISSAOVENDAS2, CONSULTAAV, LAUDO, LAUDOI, MOVPRODUCAO, MSGEXPEDICAO, PEDSUSC, PEDSUSI,"
            " PROSPECCAO, RASTREASERIE, REQUISPRODUCAOC, REQUISPRODUCAOI, SERIEPRODUCAO"},
        {9, "CADCHECKLIST, CONTRATOOSCABEC, CONTRATOOSITENS, ITEMOS, ITEMOSVEICULOS, OSCHKLIST,"
            " OSCHKLIST_VEICULOS, OS_APOLICESEGURO, OS_APOLICESEGUROITEM, OS_APONTAMENTOOS,"
            " OS_APONTAMENTOSERVICO, OS_CABEC, OS_CAMPOGRID, OS_CATEGORIAPATRIMONO,"
            " OS_CONTRATOPATRIMONO, OS_CONTRATOPRODUTO, OS_FORNECEDORGRUPO, OS_FORNECEDORPRODUTO,"
            " OS_FORNECEDORSUBGRUPO, OS_GRID, OS_GRUPOEMPRESARIAL, OS_ITEMCHECKLIST, OS_LOGCAMPO,"
            " OS_LOGTABELA, OS_OSCABECALHO, OS_OSCAUSADEFEITO, OS_OSCHECKLIST, OS_OSCLIENTEAVULSO,"
            " OS_OSENCERRAMENTO, OS_OSPATRIMONOAVULSO, OS_OSSERVICOEXECUCAO, OS_PATRIMONO,"
            " OS_PATRIMONOPROPRETARO, OS_PECASIMILAR, OS_REQUISICAO, OS_REQUISICAOPECA, OS_SEGURADORA,"
            " OS_SERVICOPECA, OS_SITUACAOPATRIMONO, OS_STATUSCHECKLIST, OS_VEICULOS_CABEC, RECPECASI,"
            " REQPECASC, TEMPOPADRAO, TERCEIROS, TIPOOS, TIPOSERVICO, TIPOSERVICOI, TIPO_OS_VEICULOS,"
            " USUARIOSREQPECAS, USUARIOSREQPECASBAIXA, VEICULOSOS"},
        {10, "CFESATC, CFESATI, CHEQUETROCO, COMPLCFESAT, COMPLNFCE, CONVENCEFAT, DADOSARQELEANEXOX,"
             " DAVTXT, DEMAISDOCUMENTOSECF, DETALHEREDUCOESZ, DOCUREC, ECFGERAL, ENCCARTAO, ENCEFAT,"
             " ENCERRA, ESPELHODAVTXT, ESPELHODEMAISDOCUMENTOSECF, ESPELHODETALHEREDUCOESZ,"
             " ESPELHOENCERRA, ESPELHOESTOQUEULTIMAREDZ, ESPELHOPDVFISC, ESPELHOPEDIDOC,"
             " ESPELHOPEDIDOI, ESPELHOPRODUTODETALHE, ESPELHOREDUCOESZ, ESPELHOSANGRIA, ESPELHOVENDPDV,"
             " FARMACIAPOPULARC, FARMACIAPOPULARI, MOVIMEN, MOVIREC, MVGERAL, PEDIDOC, PEDIDOI,"
             " PRODATUALIZPRECOECF, REDUCAOZ_C, REDUCAOZ_I, REDUCOESZ, RELATUALIZPRECOECF, SINTEGRA60A,"
             " SINTEGRA60D, SINTEGRA60I, SINTEGRA60M, SINTEGRA60R, SOFTWAREHOUSE, VENDPDV"},
        {11, "CONTROLEENTREGA, CONTROLEENTREGABI, CONTROLEENTREGACABEC, CONTROLEENTREGAROTA,"
             " CONTROLEENTREGASERV, ENTREGAC, ENTREGAI, ENTREGASP, EVENTOSCE, FRETECONSUMIDO, LOGCE"},
        {12, "CONFERENCIAOC, CONFERENCIAOC_ITENS, COTACAOC, COTACAOCMAT, COTACAOI, COTACAOIMAT,"
             " COTACAOPADRAOC, COTACAOPADRAOCMAT, COTACAOPADRAOI, COTACAOPADRAOIMAT, OCCABEC,"
             " OCCABECMAT, OCITENS, OCITENSMAT"},
        {13, "FECHAMC, FECHAMF, FECHAMI, FECHAMP, MVABAST, MVCARTAFRETE, MVENCERRANTES, MVLANCVALE,"
             " MVTURNO, TANQUES"},
        {14, "ACOMODACOES, CONVHOT, DESPESASHOTEL, HOSPEDAGEMCABE, HOSPEDAGEMITEM, HOSPEDES,"
             " RECADOSHOSPEDES, RESDEVOL, RESERVAS, TIPOACOMODACAO, VISITAS"},
        {15, "ACERTO, CARREIRACAR, CHEGADAC, CHEGADAI"},
        {16, "CLIENTE, CLIENTEAUT, CLIENTECONTATOS, CLIENTEOFTALMOLOGICO, CLIENTEPLACA, CLIENTEPROM,"
             " PRODUTO"},
        {17, "ALERTASCE, ANALISC, ANALISE_LIBERACAO_CREDITO, ANALISI, ZUNBI, ATUACAOVENDEDOR,"
             " AVISOAUTORIZOC, BOLAGRP, CLICUABC, COMPCLIECALL, COMPCLIEECOM, CONDESPC,"
             " CONTABILIZACAOFUTURA, CONTCOMPRA, CONTFOR, CONTROLE, CTPERMU, CURVAABC, CURVAABCGRADE,"
             " CUSTO_A_MILITAR, ECOM_CARACTGRUPO, ECOM_DADOSCARACTGRUPO, ECOM_PRODUTO, ESPECON,"
             " ESPECONLOTE, FEEDBACK, GUIAPURAICMS, GUIAVISITA, HISTCOM, HISTCTB, HISTPAD, IMAGEMFUNDO,"
             " INSTALA, INSTALA2, INTCONTABILC, INTCONTABILI, INTCONTACTC, INTCONTACTI, LANTEMP,"
             " LEIAUTE, LIQVALORI, LOGPEDIDOENTREGA, MATNCAD, MEDFISICA, MERCCON, MODELOMENSAGEM,"
             " MODELOMENSAGEMFOR, NCLIENTE, NFORNECE, NMATERIAIS, NMVGERAL, NMVGERALMAT, NORCCABE,"
             " NPDV, NPRODUTOS, PDVPORMAQUINA, PERFILCE, PERIODOSTATUS, PROPOSTA, PROPOSTACOMPL,"
             " PROPOSTAMAT, PROPOSTAMATCOMPL, QUESTOESABORDAGEM, RELCONTA, RELMATERIAISFORNEC, RELPRFO,"
             " REPROVP, REQPECASI, REQUISC, REQUISI, RESPOSTASABORDAGEM, RESUMOAPURACAO, SALDOCOMISSAO,"
             " SALDOSC, SALDOSCB, SEGMPROM, SELESTR, SERIALBLOQ, SERVCDL, SETOR, SOFTWAREHOUSE,"
             " SOLICITACAOCOMPRAC, SOLICITACAOCOMPRAI, SPEDAGUACCONSUMO, STATUSCONFERENCIA,"
             " SUGESTVENDAS, TABPROMI, TABTEMP, TBFRETE, TRANSPCONTCOMPRA, TRANSPORTEADIC, TRANSPORTEC,"
             " TRANSPORTEI, TROCADEVOID"},
        {18, "GREL_AGRUP, GREL_AGRUP_CAMPOS, GREL_AGRUP_FILTROS, GREL_AGRUP_PARAM, GREL_AGRUP_QUERIES,"
             " GREL_AUTO_CAMPOS, GREL_AUTO_FILTROS, GREL_AUTO_RELACAO, GREL_CAMPOS, GREL_FUNCOES,"
             " GREL_LAYOUTS, GREL_LAYOUTS_BANDAS, GREL_LAYOUTS_BANDAS_AGRUP,"
             " GREL_LAYOUTS_BANDAS_CAMPOS, GREL_LAYOUTS_FILTROS, GREL_LAYOUTS_PARAM,"
             " GREL_LAYOUTS_QUERIES, GREL_QUERY, GREL_QUERY_CAMPOS, GREL_QUERY_FILTROS,"
             " GREL_QUERY_ORDEM, GREL_QUERY_PARAM, GREL_QUERY_TABELAS, GREL_TABELAS"},
    };
    // One literal per catalog area, so no area can be left out of the comparison.
    ASSERT_EQ(std::size(listas), funcionalidades().size());
    std::vector<std::pair<int, std::string>> esperados;
    for (const auto& [area, lista] : listas) {
        std::string_view resto = lista;
        // Splits on ", ". For "A, B" the separator is at 1, giving "A" and leaving "B". Next, find
        // returns npos, substr takes the whole "B", and the rest becomes empty, ending the loop.
        while (!resto.empty()) {
            const auto virgula = resto.find(", ");
            esperados.emplace_back(area, std::string(resto.substr(0, virgula)));
            resto = virgula == std::string_view::npos ? std::string_view{} : resto.substr(virgula + 2);
        }
    }
    std::vector<std::pair<int, std::string>> catalogo;
    for (const auto& par : funcionalidadesTabelas())
        catalogo.emplace_back(par.identificador, std::string(par.tabela));
    // The full sequence is compared, so the order within and across areas must match the literals
    // too.
    EXPECT_EQ(catalogo, esperados);
}

TEST(CatalogoFuncionalidadesDados, ParesAgrupadosPorAreaSemRepeticaoComNomesDeTabelaValidos) {
    auto pares = funcionalidadesTabelas();
    std::set<std::pair<int, std::string_view>> vistos;
    // Starting at 1 makes any area below 1 fail. Each later pair may not drop to a lower area, so
    // each area's pairs sit together.
    int areaAnterior = 1;
    for (const auto& par : pares) {
        EXPECT_GE(par.identificador, areaAnterior) << par.tabela; // area by area, 1 to 18
        EXPECT_LE(par.identificador, 18) << par.tabela;
        areaAnterior = par.identificador;
        // emplace returns false for a pair seen before; the same table under two areas is a
        // different pair and passes.
        EXPECT_TRUE(vistos.emplace(par.identificador, par.tabela).second) << "repetido: " << par.tabela;
        EXPECT_LE(par.tabela.size(), 50u) << par.tabela; // VARCHAR50
        // Only upper-case letters, digits and underscores, and at least one character.
        EXPECT_TRUE(
            !par.tabela.empty() &&
            std::all_of(par.tabela.begin(), par.tabela.end(),
                        [](unsigned char c) { return std::isupper(c) || std::isdigit(c) || c == '_'; }))
            << par.tabela;
    }
}

TEST(CatalogoFuncionalidadesDados, TabelasEmOrdemAlfabeticaSalvoZunbiNaAreaDezessete) {
    for (const auto& area : funcionalidades()) {
        auto tabelas = tabelasDaFuncionalidade(area.identificador);
        // In area 17, ZUNBI sits right after ANALISI, out of order; it is dropped from the copy
        // before the order check.
        if (area.identificador == 17) {
            ASSERT_GT(tabelas.size(), 4u);
            EXPECT_EQ(tabelas[3], "ANALISI");
            EXPECT_EQ(tabelas[4], "ZUNBI");
            tabelas.erase(tabelas.begin() + 4);
        }
        // greater_equal finds the first neighbours where the left one is not smaller, so equal
        // neighbours fail too: the order must be strictly ascending.
        EXPECT_TRUE(std::adjacent_find(tabelas.begin(), tabelas.end(), std::greater_equal<>()) ==
                    tabelas.end())
            << "área " << area.identificador;
    }
}

TEST(CatalogoFuncionalidadesDados, OnzeTabelasPertencemADuasAreas) {
    std::map<std::string_view, std::vector<int>> areasPorTabela;
    for (const auto& par : funcionalidadesTabelas())
        areasPorTabela[par.tabela].push_back(par.identificador);
    // Keeps only tables listed under two or more areas; their areas come in pair order, hence
    // ascending.
    std::erase_if(areasPorTabela, [](const auto& item) { return item.second.size() < 2; });

    const std::map<std::string_view, std::vector<int>> esperado = {
        {"CONVENCEFAT", {2, 10}}, {"DOCUREC", {2, 10}},   {"MOVIMEN", {2, 10}},       {"MOVIREC", {2, 10}},
        {"MVGERAL", {4, 10}},     {"ENCCARTAO", {5, 10}}, {"ENCEFAT", {5, 10}},       {"PEDIDOC", {5, 10}},
        {"PEDIDOI", {5, 10}},     {"VENDPDV", {5, 10}},   {"SOFTWAREHOUSE", {10, 17}}};
    // Eleven shared tables, which is why the written table later holds 740 - 11 distinct names.
    EXPECT_EQ(areasPorTabela, esperado);
}

// ---------------------------------------------------------------------------------------------
// Writing the catalog into a database

// The statements the catalog sends, and the questions these tests ask of them.
struct Gravador : testsupport::Gravador {
    using testsupport::Gravador::Gravador;

    // Statements beginning with CREATE or ALTER, in the order sent; the catalog's four DDL
    // constants all start that way.
    std::vector<std::string> ddl() const {
        std::vector<std::string> textos;
        for (const auto& e : eventos())
            if (e.sql.starts_with("CREATE ") || e.sql.starts_with("ALTER "))
                textos.push_back(e.sql);
        return textos;
    }
    // Pointers into the recorded events for the statements that escreve counts as writes, in the
    // order sent.
    std::vector<const db::StatementEvent*> escritas() const {
        std::vector<const db::StatementEvent*> lista;
        for (const auto& e : eventos())
            if (escreve(e.sql))
                lista.push_back(&e);
        return lista;
    }
};

// Looks up a named parameter of a recorded statement. When it is absent, this records a non-fatal
// failure and returns a static default Value, so the caller can keep comparing.
const db::Value& parametro(const db::StatementEvent& e, std::string_view nome) {
    for (const auto& [n, valor] : e.params)
        if (n == nome)
            return valor;
    static const db::Value nulo;
    ADD_FAILURE() << "parâmetro ausente: " << nome << " em " << e.sql;
    return nulo;
}

// (PIDENTIFICADOR, PNOMETABELA) of a pair lookup or pair insert, for comparison with catalog
// entries.
Par parDe(const db::StatementEvent& e) {
    return {static_cast<int>(db::asInt(parametro(e, "PIDENTIFICADOR"))),
            db::asString(parametro(e, "PNOMETABELA"))};
}

// The server's own text for a statement that the database refuses, tried on a connection
// of its own and undone.
std::string motivoRecusa(const testsupport::TestDatabase& banco, const std::string& sql) {
    // A connection of its own keeps the refused statement out of the tested connection's
    // transaction; it is rolled back whether or not it fails.
    auto outra = banco.connect();
    outra->startTransaction();
    try {
        outra->execute(sql);
    } catch (const db::Error& e) {
        outra->rollback();
        return e.what();
    }
    outra->rollback();
    // If the database accepts the statement, the case was not set up to fail; the test records
    // that and gets no server reason for its expected text.
    ADD_FAILURE() << "aceito: " << sql;
    return {};
}

class CatalogoFuncionalidadesTest : public ::testing::Test {
protected:
    void atualiza() { integracao::AtualizaFuncionalidades(rotinas, cn, query); }

    // Every row as text with trailing blanks cut. For "VARCHAR40   " the last non-blank is at 8,
    // so everything from 9 goes; for an all-blank value find gives npos, npos + 1 is 0, and the
    // whole text goes.
    std::vector<std::vector<std::string>> linhas(const std::string& sql) {
        db::Query q(cn);
        q.setSql(sql);
        std::vector<std::vector<std::string>> resultado;
        for (q.open(); !q.eof(); q.next()) {
            std::vector<std::string> linha;
            for (int i = 0; i < q.fieldCount(); ++i) {
                auto texto = q.field(i).asString();
                texto.erase(texto.find_last_not_of(' ') + 1);
                linha.push_back(texto);
            }
            resultado.push_back(linha);
        }
        return resultado;
    }
    std::int64_t conta(const std::string& sql) { return db::asInt(cn.scalar(sql)); }

    // identifier -> {name, INTEGRA}
    std::map<int, std::pair<std::string, std::string>> areas() {
        std::map<int, std::pair<std::string, std::string>> resultado;
        // The identifier comes back as text and becomes the map key through stoi.
        for (auto& l : linhas("SELECT IDENTIFICADOR, NOMEFUNCIONALIDADE, INTEGRA FROM FUNCIONALIDADEOFFLINE"))
            resultado[std::stoi(l[0])] = {l[1], l[2]};
        return resultado;
    }
    std::set<Par> pares() {
        // A set, so comparisons ignore the order in which the server returns rows.
        std::set<Par> resultado;
        for (auto& l : linhas("SELECT IDENTIFICADOR, NOMETABELA FROM FUNCIONALIDADETABELAOFFLINE"))
            resultado.emplace(std::stoi(l[0]), l[1]);
        return resultado;
    }
    // The key of a table: constraint name and its fields in key order.
    std::vector<std::string> chavePrimaria(const std::string& tabela) {
        std::vector<std::string> resultado;
        for (auto& l :
             linhas("SELECT C.RDB$CONSTRAINT_NAME, S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C "
                    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                    "WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND C.RDB$RELATION_NAME = '" +
                    tabela + "' ORDER BY S.RDB$FIELD_POSITION")) {
            // The constraint name, taken from the first row only, heads the vector; a table
            // without a key gives an empty vector.
            if (resultado.empty())
                resultado.push_back(l[0]);
            resultado.push_back(l[1]);
        }
        return resultado;
    }
    // Members are built in declaration order: the database, its connection, the reference to it,
    // then the routines and query over it. Reordering them would use cn before it is bound.
    testsupport::TestDatabase banco{testsupport::TestDatabase::Kind::Demo};
    std::unique_ptr<db::Connection> conexao = banco.connect();
    db::Connection& cn = *conexao;
    schema::TRotinasComunsConfiguracao rotinas{cn};
    db::Query query{cn};
};

TEST_F(CatalogoFuncionalidadesTest, CriaAsDuasTabelasComCamposEChaves) {
    // The demo starts without either table, so everything checked below is created by this run.
    ASSERT_EQ(conta("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN "
                    "('FUNCIONALIDADEOFFLINE', 'FUNCIONALIDADETABELAOFFLINE')"),
              0);
    Gravador gravador(cn);
    atualiza();

    // Exactly four DDL statements, each table created and then keyed before the next one.
    EXPECT_EQ(gravador.ddl(), (std::vector<std::string>{criaArea, chaveArea, criaPar, chavePar}));
    // Field name, domain and NOT NULL flag per column in position order; COALESCE turns the absent
    // flag of a nullable column into 0.
    auto campos = [&](const std::string& tabela) {
        return linhas(
            "SELECT RDB$FIELD_NAME, RDB$FIELD_SOURCE, COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS "
            "WHERE RDB$RELATION_NAME = '" +
            tabela + "' ORDER BY RDB$FIELD_POSITION");
    };
    using Linhas = std::vector<std::vector<std::string>>;
    EXPECT_EQ(campos("FUNCIONALIDADEOFFLINE"), (Linhas{{"IDENTIFICADOR", "INTEIRO", "1"},
                                                       {"NOMEFUNCIONALIDADE", "VARCHAR40", "0"},
                                                       {"INTEGRA", "VARCHAR1", "0"}}));
    EXPECT_EQ(campos("FUNCIONALIDADETABELAOFFLINE"),
              (Linhas{{"IDENTIFICADOR", "INTEIRO", "1"}, {"NOMETABELA", "VARCHAR50", "1"}}));
    EXPECT_EQ(chavePrimaria("FUNCIONALIDADEOFFLINE"),
              (std::vector<std::string>{"PK_FUNCIONALIDADEOFFLINE", "IDENTIFICADOR"}));
    EXPECT_EQ(chavePrimaria("FUNCIONALIDADETABELAOFFLINE"),
              (std::vector<std::string>{"PK_FUNCIONALIDADETABELAOFFLINE", "IDENTIFICADOR", "NOMETABELA"}));
    // No foreign key between the two tables, so a pair needs no matching area row.
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND "
              "RDB$RELATION_NAME IN ('FUNCIONALIDADEOFFLINE', 'FUNCIONALIDADETABELAOFFLINE')"),
        0);
    // No transaction is left open on the connection after the update.
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(CatalogoFuncionalidadesTest, GravaDezoitoAreasNaoEscolhidasESetecentosEQuarentaPares) {
    atualiza();

    auto gravadas = areas();
    ASSERT_EQ(gravadas.size(), 18u);
    for (const auto& [id, linha] : gravadas) {
        EXPECT_EQ(linha.first, nomeFuncionalidade(id)) << id;
        // Every area is written as not chosen, INTEGRA 'N'.
        EXPECT_EQ(linha.second, "N") << id;
    }
    EXPECT_EQ(gravadas.at(10).first, "CUPOM FISCAL/NFCE/SAT/MFE");

    EXPECT_EQ(conta("SELECT COUNT(*) FROM FUNCIONALIDADETABELAOFFLINE"), 740);
    // 740 pairs, but 11 tables are listed under two areas, so 729 distinct names.
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT NOMETABELA) FROM FUNCIONALIDADETABELAOFFLINE"), 740 - 11);
    // Per area, the written count equals the catalog's list for that area.
    for (const auto& l :
         linhas("SELECT IDENTIFICADOR, COUNT(*) FROM FUNCIONALIDADETABELAOFFLINE GROUP BY IDENTIFICADOR"))
        EXPECT_EQ(std::stoul(l[1]), tabelasDaFuncionalidade(std::stoi(l[0])).size()) << "área " << l[0];

    auto gravados = pares();
    // DOCUREC appears under both 2 and 10, and not under 1.
    for (const Par& par : {Par{1, "ABERTURACAIXA"}, Par{2, "DOCUREC"}, Par{10, "DOCUREC"}, Par{17, "ZUNBI"},
                           Par{17, "SOFTWAREHOUSE"}, Par{18, "GREL_TABELAS"}})
        EXPECT_TRUE(gravados.contains(par)) << par.first << " " << par.second;
    EXPECT_FALSE(gravados.contains(Par{1, "DOCUREC"}));
}

TEST_F(CatalogoFuncionalidadesTest, EnviaOsComandosNaOrdemDoCatalogo) {
    Gravador gravador(cn);
    atualiza();

    // On a fresh database each of the 18 areas and 740 pairs is looked up once.
    EXPECT_EQ(gravador.quantos(procuraArea), 18u);
    EXPECT_EQ(gravador.quantos(procuraPar), 740u);
    auto escritas = gravador.escritas();
    // 758 writes: the 18 areas first, then the pairs.
    ASSERT_EQ(escritas.size(), 18u + 740u);
    for (int id = 1; id <= 18; ++id) {
        const auto& e = *escritas[id - 1];
        // Area 10 goes through the upsert and the others through the plain insert, each with
        // INTEGRA 'N'.
        EXPECT_EQ(e.sql, id == 10 ? renomeiaArea : insereArea) << id;
        EXPECT_EQ(db::asInt(parametro(e, "PIDENTIFICADOR")), id);
        EXPECT_EQ(db::asString(parametro(e, "PNOMEFUNCIONALIDADE")), nomeFuncionalidade(id));
        EXPECT_EQ(db::asString(parametro(e, "PINTEGRA")), "N");
    }
    auto catalogo = funcionalidadesTabelas();
    for (std::size_t i = 0; i < catalogo.size(); ++i) {
        // Pair i of the catalog is write 18 + i, so pairs go out in catalog order.
        const auto& e = *escritas[18 + i];
        ASSERT_EQ(e.sql, inserePar);
        ASSERT_EQ(parDe(e), (Par{catalogo[i].identificador, std::string(catalogo[i].tabela)})) << i;
    }

    // Each row is looked up right before it is written.
    auto primeiroPar = std::find_if(gravador.eventos().begin(), gravador.eventos().end(),
                                    [](const auto& e) { return e.sql == inserePar; });
    // The first pair insert cannot be the first recorded event, since its lookup has to come
    // before it.
    ASSERT_NE(primeiroPar, gravador.eventos().begin());
    const auto& procura = *std::prev(primeiroPar);
    EXPECT_EQ(procura.sql, procuraPar);
    // The lookup and the insert both carry the catalog's first pair.
    EXPECT_EQ(parDe(procura), (Par{1, "ABERTURACAIXA"}));
    EXPECT_EQ(parDe(*primeiroPar), (Par{1, "ABERTURACAIXA"}));
}

TEST_F(CatalogoFuncionalidadesTest, SegundaExecucaoSoConsultaENaoMudaNada) {
    atualiza();
    auto areasAntes = areas();
    auto paresAntes = pares();

    Gravador gravador(cn);
    atualiza();

    // Nothing is created or written the second time.
    EXPECT_TRUE(gravador.ddl().empty());
    EXPECT_TRUE(gravador.escritas().empty());
    for (const auto& e : gravador.eventos()) {
        // The first six characters after any leading blanks, upper-cased, so a leading " Update"
        // or "Insert" would show up as not SELECT.
        std::string inicio = e.sql.substr(e.sql.find_first_not_of(' '), 6);
        std::transform(inicio.begin(), inicio.end(), inicio.begin(), ::toupper);
        EXPECT_EQ(inicio, "SELECT") << e.sql;
    }
    // Both tables read once: an entry already there is not looked up again.
    EXPECT_EQ(gravador.quantos(procuraArea), 0u);
    EXPECT_EQ(gravador.quantos(procuraPar), 0u);
    // Fewer than ten statements in all, where the first run sent one lookup per area and per pair.
    EXPECT_LT(gravador.eventos().size(), 10u);
    // Both tables hold exactly what the first run left.
    EXPECT_EQ(areas(), areasAntes);
    EXPECT_EQ(pares(), paresAntes);
}

TEST_F(CatalogoFuncionalidadesTest, EscolhasELinhasAlheiasFicamEFaltantesVoltam) {
    atualiza();
    // The user's choice of areas 2 and 10, an area 19 and a pair of another origin are added, and
    // one catalog pair is taken away.
    cn.execute("UPDATE FUNCIONALIDADEOFFLINE SET INTEGRA = 'S' WHERE IDENTIFICADOR IN (2, 10)");
    cn.execute("INSERT INTO FUNCIONALIDADEOFFLINE VALUES (19, 'AREA DE OUTRA VERSAO', 'S')");
    cn.execute("INSERT INTO FUNCIONALIDADETABELAOFFLINE VALUES (3, 'TABELAMANUAL')");
    cn.execute("DELETE FROM FUNCIONALIDADETABELAOFFLINE WHERE IDENTIFICADOR = 4 AND NOMETABELA = 'MVGERAL'");

    Gravador gravador(cn);
    atualiza();

    auto escritas = gravador.escritas();
    // The single write restores the removed pair; areas whose rows already match are not
    // rewritten, area 10 included.
    ASSERT_EQ(escritas.size(), 1u);
    EXPECT_EQ(escritas[0]->sql, inserePar);
    EXPECT_EQ(parDe(*escritas[0]), (Par{4, "MVGERAL"}));

    auto gravadas = areas();
    EXPECT_EQ(gravadas.size(), 19u);
    for (const auto& [id, linha] : gravadas)
        EXPECT_EQ(linha.second, id == 2 || id == 10 || id == 19 ? "S" : "N") << id;
    auto gravados = pares();
    // The 740 catalog pairs plus TABELAMANUAL.
    EXPECT_EQ(gravados.size(), 741u);
    EXPECT_TRUE(gravados.contains(Par{3, "TABELAMANUAL"}));
    EXPECT_TRUE(gravados.contains(Par{4, "MVGERAL"}));
}

TEST_F(CatalogoFuncionalidadesTest, AreaDezComNomeAntigoRecebeONovoEVoltaANaoEscolhida) {
    atualiza();
    // The catalog as an older version left it: area 10 under its old name and chosen.
    cn.execute("DELETE FROM FUNCIONALIDADETABELAOFFLINE");
    cn.execute("DELETE FROM FUNCIONALIDADEOFFLINE");
    // Area 2 under its current name and chosen; area 10 under a shorter old name and chosen.
    cn.execute("INSERT INTO FUNCIONALIDADEOFFLINE VALUES (2, 'FINANCEIRO', 'S')");
    cn.execute("INSERT INTO FUNCIONALIDADEOFFLINE VALUES (10, 'CUPOM FISCAL/NFCE/SAT', 'S')");
    // One of area 10's catalog pairs and one pair the catalog no longer lists.
    cn.execute("INSERT INTO FUNCIONALIDADETABELAOFFLINE VALUES (10, 'VENDPDV')");
    cn.execute("INSERT INTO FUNCIONALIDADETABELAOFFLINE VALUES (10, 'TABELAANTIGA')");

    Gravador gravador(cn);
    atualiza();

    std::vector<const db::StatementEvent*> escritasArea10;
    // Pair inserts also carry PIDENTIFICADOR, so they are skipped, leaving only the writes of area
    // 10's own row.
    for (const auto* e : gravador.escritas())
        if (e->sql != inserePar && db::asInt(parametro(*e, "PIDENTIFICADOR")) == 10)
            escritasArea10.push_back(e);
    ASSERT_EQ(escritasArea10.size(), 1u);
    // The name mismatch on area 10 is settled by the upsert, not by an insert that would clash
    // with its key.
    EXPECT_EQ(escritasArea10[0]->sql, renomeiaArea);

    auto gravadas = areas();
    ASSERT_EQ(gravadas.size(), 18u);
    // The upsert writes the catalog's name with INTEGRA 'N', so area 10's old 'S' is lost; area 2,
    // whose name matched, keeps 'S'.
    EXPECT_EQ(gravadas.at(10), (std::pair<std::string, std::string>{"CUPOM FISCAL/NFCE/SAT/MFE", "N"}));
    EXPECT_EQ(gravadas.at(2).second, "S");
    // The 46 catalog pairs, VENDPDV among them and not doubled, plus TABELAANTIGA, which stays.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FUNCIONALIDADETABELAOFFLINE WHERE IDENTIFICADOR = 10"), 46 + 1);
    EXPECT_TRUE(pares().contains(Par{10, "TABELAANTIGA"}));
}

// A failure anywhere in the filling undoes all of it, and the server's reason reaches the caller.
TEST_F(CatalogoFuncionalidadesTest, FalhaNoMeioDesfazTodoOPreenchimento) {
    struct Caso {
        const char* descricao;
        std::vector<std::string> preparo;
        std::string recusado; // what the database refuses, tried on its own for the reason's text
        // Writes sent, the refused one included; none may follow the failure.
        std::size_t escritasTentadas;
        // Area rows left after the failure: only those the case inserted itself.
        std::size_t areasRestantes;
    };
    // The 1-based number of a pair's write: the 18 area writes plus the pair's index plus one, so
    // the catalog's first pair is write 19.
    auto posicao = [](int area, std::string_view tabela) {
        auto pares = funcionalidadesTabelas();
        auto it = std::find_if(pares.begin(), pares.end(),
                               [&](const auto& p) { return p.identificador == area && p.tabela == tabela; });
        return 18u + static_cast<std::size_t>(it - pares.begin()) + 1u;
    };
    // Area 3 stored under another name: its lookup finds nothing and the insert hits the key on
    // the third write, leaving only the prepared row. Area 14 is refused by a CHECK on the
    // fourteenth write. A trigger exception hits (17, SOFTWAREHOUSE) after all areas and most
    // pairs are written.
    const Caso casos[] = {
        {"área 3 gravada com outro nome",
         {"INSERT INTO FUNCIONALIDADEOFFLINE VALUES (3, 'PARAMETROS', 'S')"},
         "INSERT INTO FUNCIONALIDADEOFFLINE VALUES (3, 'PARAMETRO', 'N')",
         3,
         1},
        {"restrição que recusa uma área",
         {"ALTER TABLE FUNCIONALIDADEOFFLINE ADD CONSTRAINT CK_SEM_HOTEL CHECK (NOMEFUNCIONALIDADE <> "
          "'HOTEL')"},
         "INSERT INTO FUNCIONALIDADEOFFLINE VALUES (14, 'HOTEL', 'N')",
         14,
         0},
        {"gatilho que recusa um dos últimos pares",
         {"CREATE EXCEPTION E_TABELA_RECUSADA 'Tabela recusada pelo cliente'",
          "CREATE TRIGGER T_RECUSA_TABELA FOR FUNCIONALIDADETABELAOFFLINE BEFORE INSERT AS BEGIN "
          "IF (NEW.IDENTIFICADOR = 17 AND NEW.NOMETABELA = 'SOFTWAREHOUSE') THEN EXCEPTION "
          "E_TABELA_RECUSADA; END"},
         "INSERT INTO FUNCIONALIDADETABELAOFFLINE VALUES (17, 'SOFTWAREHOUSE')",
         posicao(17, "SOFTWAREHOUSE"),
         0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // A fresh database per case, so one case's constraint or trigger cannot reach the next.
        testsupport::TestDatabase outroBanco{testsupport::TestDatabase::Kind::Demo};
        auto c = outroBanco.connect();
        db::Query q(*c);
        schema::TRotinasComunsConfiguracao rotinasOutro(*c);
        integracao::AtualizaFuncionalidades(rotinasOutro, *c, q); // the tables, then an empty catalog
        // Emptied so that the run under test writes every area and pair from scratch.
        c->execute("DELETE FROM FUNCIONALIDADETABELAOFFLINE");
        c->execute("DELETE FROM FUNCIONALIDADEOFFLINE");
        for (const auto& sql : caso.preparo)
            c->execute(sql);

        // Taken before the run, on its own connection, so the expected reason is the server's own
        // text for the same refusal.
        auto esperado = prefixoErro + motivoRecusa(outroBanco, caso.recusado);

        Gravador gravador(*c);
        try {
            integracao::AtualizaFuncionalidades(rotinasOutro, *c, q);
            ADD_FAILURE() << "não falhou";
        } catch (const schema::Erro& e) {
            EXPECT_EQ(std::string(e.what()), esperado);
        }
        EXPECT_EQ(gravador.escritas().size(), caso.escritasTentadas);
        EXPECT_FALSE(c->inTransaction());
        // Even in the last case, with all 18 areas already written, none remains: the whole
        // filling is undone together.
        EXPECT_EQ(db::asInt(c->scalar("SELECT COUNT(*) FROM FUNCIONALIDADEOFFLINE")),
                  static_cast<std::int64_t>(caso.areasRestantes));
        // No pair survives either.
        EXPECT_EQ(db::asInt(c->scalar("SELECT COUNT(*) FROM FUNCIONALIDADETABELAOFFLINE")), 0);
    }
}

// Two consoles opening at once: the other one writes a pair between this one's lookup and
// its insert. This filling fails and leaves nothing; the next opening completes the catalog.
TEST_F(CatalogoFuncionalidadesTest, OutroConsoleGravandoOMesmoParDesfazEstePreenchimento) {
    atualiza();
    // With the pairs gone, this run will look up and insert all 740.
    cn.execute("DELETE FROM FUNCIONALIDADETABELAOFFLINE");

    auto outroConsole = banco.connect();
    outroConsole->startTransaction();
    // The other console's pair is not yet committed, so this connection's lookup of it finds
    // nothing.
    outroConsole->execute("INSERT INTO FUNCIONALIDADETABELAOFFLINE VALUES (5, 'PEDIDOC')");
    // When this connection's insert of that pair is seen, the other console commits, so the insert
    // meets a committed row with the same key. The expected reason is the one a plain duplicate
    // insert gets.
    int handle = cn.addObserver([&](const db::StatementEvent& e) {
        if (e.sql == inserePar && parDe(e) == Par{5, "PEDIDOC"} && outroConsole->inTransaction())
            outroConsole->commit();
    });

    std::string mensagem;
    try {
        atualiza();
    } catch (const schema::Erro& e) {
        mensagem = e.what();
    }
    // Removed by its handle so that later statements no longer trigger the commit.
    cn.removeObserver(handle);

    EXPECT_EQ(mensagem,
              prefixoErro +
                  motivoRecusa(banco, "INSERT INTO FUNCIONALIDADETABELAOFFLINE VALUES (5, 'PEDIDOC')"));
    EXPECT_FALSE(cn.inTransaction());
    // Only the other console's pair remains; every pair this run wrote before the clash is undone.
    EXPECT_EQ(pares(), (std::set<Par>{{5, "PEDIDOC"}}));

    // The next run finds (5, PEDIDOC) by its lookup and writes the other 739.
    atualiza();
    EXPECT_EQ(pares().size(), 740u);
}

// An opening interrupted between creating a table and adding its key resumes with the key.
TEST_F(CatalogoFuncionalidadesTest, TabelaCriadaSemChaveRecebeAChaveNaProximaAbertura) {
    // Leaves the area table as an interrupted opening would: created but without a key.
    cn.execute(
        "CREATE TABLE FUNCIONALIDADEOFFLINE (IDENTIFICADOR INTEIRO NOT NULL, NOMEFUNCIONALIDADE VARCHAR40, "
        "INTEGRA VARCHAR1)");
    Gravador gravador(cn);
    atualiza();

    // No CREATE for the existing table, only its key, then the pair table in full.
    EXPECT_EQ(gravador.ddl(), (std::vector<std::string>{chaveArea, criaPar, chavePar}));
    EXPECT_EQ(chavePrimaria("FUNCIONALIDADEOFFLINE"),
              (std::vector<std::string>{"PK_FUNCIONALIDADEOFFLINE", "IDENTIFICADOR"}));
    EXPECT_EQ(areas().size(), 18u);
}

// Tables made by another tool, each already keyed under a name of the server's choosing:
// the key is there, so none is added, and the catalog is filled.
TEST_F(CatalogoFuncionalidadesTest, TabelasComChaveDeOutroNomeNaoRecebemOutra) {
    // A key declared inline without a name, so the server names the constraint.
    cn.execute("CREATE TABLE FUNCIONALIDADEOFFLINE (IDENTIFICADOR INTEIRO NOT NULL PRIMARY KEY, "
               "NOMEFUNCIONALIDADE VARCHAR40, INTEGRA VARCHAR1)");
    cn.execute("CREATE TABLE FUNCIONALIDADETABELAOFFLINE (IDENTIFICADOR INTEIRO NOT NULL, "
               "NOMETABELA VARCHAR50 NOT NULL, CONSTRAINT PK_CATALOGO_TABELAS PRIMARY KEY "
               "(IDENTIFICADOR, NOMETABELA))");
    const auto chaveAreas = chavePrimaria("FUNCIONALIDADEOFFLINE");
    const auto chavePares = chavePrimaria("FUNCIONALIDADETABELAOFFLINE");
    // The constraint name and IDENTIFICADOR.
    ASSERT_EQ(chaveAreas.size(), 2u);
    ASSERT_NE(chaveAreas.front(), "PK_FUNCIONALIDADEOFFLINE");

    Gravador gravador(cn);
    atualiza();

    // Any primary key counts as present: no DDL at all, whatever the constraint is called.
    EXPECT_TRUE(gravador.ddl().empty());
    // Both keys stay as they were.
    EXPECT_EQ(chavePrimaria("FUNCIONALIDADEOFFLINE"), chaveAreas);
    EXPECT_EQ(chavePrimaria("FUNCIONALIDADETABELAOFFLINE"), chavePares);
    EXPECT_EQ(areas().size(), 18u);
    EXPECT_EQ(pares().size(), 740u);
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(CatalogoFuncionalidadesTest, FalhaAoCriarAsTabelasVemComOTextoDoComando) {
    testsupport::TestDatabase vazio{testsupport::TestDatabase::Kind::Empty}; // no ERP domains
    auto c = vazio.connect();
    db::Query q(*c);
    schema::TRotinasComunsConfiguracao rotinasVazio(*c);
    try {
        integracao::AtualizaFuncionalidades(rotinasVazio, *c, q);
        FAIL() << "não falhou";
    } catch (const schema::Erro& e) {
        // The message is "Erro ao executar comando ", then the full CREATE text with its blanks,
        // then " : Motivo.: " and the server's reason.
        EXPECT_TRUE(
            std::string(e.what()).starts_with("Erro ao executar comando " + criaArea + " : Motivo.: "))
            << e.what();
    }
    // The failed creation leaves no transaction open.
    EXPECT_FALSE(c->inTransaction());
}

TEST_F(CatalogoFuncionalidadesTest, RecusaConsultaDeOutraConexao) {
    auto outra = banco.connect();
    // A query bound to a different connection from the one passed in.
    db::Query consultaAlheia(*outra);
    // Refused with std::logic_error before any DDL, as the still-missing table shows.
    EXPECT_THROW(integracao::AtualizaFuncionalidades(rotinas, cn, consultaAlheia), std::logic_error);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'FUNCIONALIDADEOFFLINE'"),
              0);
}

} // namespace
