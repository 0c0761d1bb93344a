/*
 * Demo ERP database: schema.
 *
 * A believable retail/back-office ERP database for developing and testing the
 * offline-integration console: domains, tables, keys, indices, generators,
 * exceptions, procedures and triggers of the ERP itself. The integration
 * objects that the console creates on its own (parameter table, queue and
 * error tables, their columns, generators, procedures and triggers) are
 * deliberately absent; only the three synchronisation tables the integration
 * presumes are here, with their presumed columns.
 *
 * SQL dialect 1, default character set WIN1252 (the loader creates the
 * database). Every column is declared on a domain.
 */

SET SQL DIALECT 1;

/* ======================================================================
 * Domains
 *   NUMERICO is DOUBLE PRECISION: dialect 1 stores NUMERIC(15,x) as a
 *   double anyway, so the plain double is used.
 * ====================================================================== */

CREATE DOMAIN INTEIRO      AS INTEGER;                       /* 32-bit integer */
CREATE DOMAIN LOGICO       AS SMALLINT;                      /* 0/1 flag (1 = true) */
CREATE DOMAIN DATA         AS TIMESTAMP;                     /* date and time: DATE of dialect 1, same type */
CREATE DOMAIN HORA         AS CHAR(8);                       /* time of day as text hh:mm:ss (dialect 1 has no TIME type) */
CREATE DOMAIN NUMERICO     AS DOUBLE PRECISION;              /* decimal number: quantities, prices, rates */
CREATE DOMAIN BLOB50       AS BLOB SUB_TYPE TEXT SEGMENT SIZE 50; /* text blob */
CREATE DOMAIN BLOBBIN      AS BLOB SUB_TYPE 0 SEGMENT SIZE 80; /* binary blob (pictures) */
CREATE DOMAIN GRADE        AS VARCHAR(6);                    /* size/colour grid code */
CREATE DOMAIN CHAR1        AS CHAR(1);
CREATE DOMAIN CHAR2        AS CHAR(2);
CREATE DOMAIN CHAR3        AS CHAR(3);
CREATE DOMAIN CHAR4        AS CHAR(4);
CREATE DOMAIN CHAR5        AS CHAR(5);
CREATE DOMAIN CHAR6        AS CHAR(6);
CREATE DOMAIN CHAR8        AS CHAR(8);
CREATE DOMAIN CHAR10       AS CHAR(10);
CREATE DOMAIN CHAR12       AS CHAR(12);
CREATE DOMAIN CHAR14       AS CHAR(14);
CREATE DOMAIN CHAR15       AS CHAR(15);
CREATE DOMAIN CHAR20       AS CHAR(20);
CREATE DOMAIN CHAR40       AS CHAR(40);
CREATE DOMAIN VARCHAR1     AS VARCHAR(1);
CREATE DOMAIN VARCHAR2     AS VARCHAR(2);
CREATE DOMAIN VARCHAR3     AS VARCHAR(3);
CREATE DOMAIN VARCHAR4     AS VARCHAR(4);
CREATE DOMAIN VARCHAR5     AS VARCHAR(5);
CREATE DOMAIN VARCHAR6     AS VARCHAR(6);
CREATE DOMAIN VARCHAR8     AS VARCHAR(8);
CREATE DOMAIN VARCHAR10    AS VARCHAR(10);
CREATE DOMAIN VARCHAR12    AS VARCHAR(12);
CREATE DOMAIN VARCHAR14    AS VARCHAR(14);
CREATE DOMAIN VARCHAR15    AS VARCHAR(15);
CREATE DOMAIN VARCHAR20    AS VARCHAR(20);
CREATE DOMAIN VARCHAR25    AS VARCHAR(25);
CREATE DOMAIN VARCHAR30    AS VARCHAR(30);
CREATE DOMAIN VARCHAR32    AS VARCHAR(32);
CREATE DOMAIN VARCHAR40    AS VARCHAR(40);
CREATE DOMAIN VARCHAR50    AS VARCHAR(50);
CREATE DOMAIN VARCHAR60    AS VARCHAR(60);
CREATE DOMAIN VARCHAR80    AS VARCHAR(80);
CREATE DOMAIN VARCHAR100   AS VARCHAR(100);
CREATE DOMAIN VARCHAR150   AS VARCHAR(150);
CREATE DOMAIN VARCHAR250   AS VARCHAR(250);
CREATE DOMAIN VARCHAR500   AS VARCHAR(500);
CREATE DOMAIN VARCHAR1600  AS VARCHAR(1600);

COMMIT;

/* ======================================================================
 * Generators and exceptions
 * ====================================================================== */

CREATE GENERATOR G_CODCLIENTE;                               /* customer codes (CLIENTE_BI0) */
CREATE GENERATOR G_SEQMVGERAL;                               /* stock movement sequence (MVGERAL_BI0) */
CREATE GENERATOR G_SEQMOVIREC;                               /* receivable movement sequence (MOVIREC_BI0) */
CREATE GENERATOR G_SEQMOVIPAG;                               /* payable movement sequence (MOVIPAG_BI0) */
CREATE GENERATOR G_MOVIBAN;                                  /* bank movement ids (MOVIBAN_BI0) */
CREATE GENERATOR G_MOVLOG;                                   /* audit log ids (MOVLOG_BI0) */
CREATE GENERATOR GEN_TRANSF_ESTOQUE_ID;                      /* transfer ids (TRANSF_ESTOQUE_BI0) */
CREATE GENERATOR G_NUMOC;                                    /* purchase order numbers */
CREATE GENERATOR G_NUMORC;                                   /* quotation numbers */
CREATE GENERATOR G_CODPROMO;                                 /* promotion codes */

CREATE EXCEPTION E_QTDE_SERIES 'Quantidade de numeros de serie difere da quantidade do movimento.';
CREATE EXCEPTION E_DOCUMENTO_BAIXADO 'Documento ja baixado.';

COMMIT;

/* ======================================================================
 * Company, places, branches
 * ====================================================================== */

/* company of the installation; one row, no key */
CREATE TABLE EMPRESA (
    EMPRESA                        VARCHAR50,
    CNPJ                           VARCHAR20,
    RESPONSAVEL                    VARCHAR40,
    TELEFONE                       VARCHAR20,
    EMAIL                          VARCHAR100,
    VERSAOBD                       VARCHAR20,
    DATAVERSAOBD                   DATA,
    CHAVELICENCA                   VARCHAR50
);

/* countries */
CREATE TABLE PAISES (
    CODPAIS                        VARCHAR5 NOT NULL,
    NOMEPAIS                       VARCHAR50,
    CODBACEN                       VARCHAR5,
    CONSTRAINT PK_PAISES PRIMARY KEY (CODPAIS)
);

/* states */
CREATE TABLE ESTADOS (
    ESTADO                         CHAR2 NOT NULL,
    NOMEESTADO                     VARCHAR30,
    CODIBGE                        VARCHAR2,
    CODPAIS                        VARCHAR5,
    ALIQICM                        NUMERICO,
    ALIQICMSST                     NUMERICO,
    BASEICMSST                     NUMERICO,
    MVA                            NUMERICO,
    USACONVENIOICMS5291            INTEIRO,
    DESCBASEICMSST                 INTEIRO,
    DESCABATEICMS                  INTEIRO,
    ALIQFCP                        NUMERICO,
    CONSTRAINT PK_ESTADOS PRIMARY KEY (ESTADO)
);

/* cities */
CREATE TABLE CIDADES (
    CODCIDADE                      VARCHAR6 NOT NULL,
    CIDADE                         VARCHAR40,
    ESTADO                         CHAR2,
    CODMUNICIPIO                   VARCHAR8,
    CODSIAFI                       VARCHAR6,
    DDD                            VARCHAR3,
    ALIQIRRF                       NUMERICO,
    ALIQIRRFPROD                   NUMERICO,
    CONSTRAINT PK_CIDADES PRIMARY KEY (CODCIDADE)
);

/* districts */
CREATE TABLE BAIRROS (
    CODBAIRRO                      INTEIRO NOT NULL,
    BAIRRO                         VARCHAR30,
    CODCIDADE                      VARCHAR6,
    CONSTRAINT PK_BAIRROS PRIMARY KEY (CODBAIRRO)
);

/* postal codes */
CREATE TABLE CEP (
    CEP                            VARCHAR10 NOT NULL,
    LOGRADOURO                     VARCHAR60,
    BAIRRO                         VARCHAR30,
    CODCIDADE                      VARCHAR6,
    ESTADO                         CHAR2,
    CONSTRAINT PK_CEP PRIMARY KEY (CEP)
);

/* branches (companies of the group) */
CREATE TABLE FILIAIS (
    CODEMPRESA                     CHAR2 NOT NULL,
    NOMEEMPRESA                    VARCHAR40,
    CGC                            VARCHAR20,
    INSCEST                        VARCHAR20,
    ENDERECO                       VARCHAR60,
    BAIRRO                         VARCHAR30,
    CIDADE                         VARCHAR40,
    ESTADO                         CHAR2,
    CEP                            VARCHAR10,
    CODCIDADE                      VARCHAR6,
    RAZAOSOCIAL                    VARCHAR60,
    TELEFONE                       VARCHAR20,
    MASCARACTB                     VARCHAR30,
    ABERTOINICIO                   DATA,
    ABERTOFIM                      DATA,
    LANCINICIO                     DATA,
    LANCFIM                        DATA,
    NUMEROAP                       VARCHAR10,
    DEMONSTRARESUCXA               VARCHAR1,
    SERIEFILIAIS                   VARCHAR5,
    ABERTOINIFISC                  DATA,
    ABERTOFIMFISC                  DATA,
    EMAIL                          VARCHAR100,
    SERIESINTEGRA                  VARCHAR20,
    USARIPI                        VARCHAR1,
    ESPECIENF                      VARCHAR10,
    SERIESINTEGRAD                 VARCHAR20,
    REGISTROJUNTA                  VARCHAR20,
    ORDEMLIVROENT                  INTEIRO,
    ORDEMLIVROSAIDA                INTEIRO,
    ORDEMLIVROREGICMS              INTEIRO,
    ORDEMDIARIO                    INTEIRO,
    ORDEMRAZAO                     INTEIRO,
    CONTADOR                       VARCHAR40,
    CRC                            VARCHAR20,
    INSCMUNICIPAL                  VARCHAR20,
    ORDEMLIVROENTSERV              INTEIRO,
    OBSERVACAONF                   VARCHAR500,
    DADOSADICNF                    VARCHAR500,
    FILIALATIVA                    VARCHAR1,
    NIRE                           VARCHAR15,
    SOCIOPRINCIPAL                 VARCHAR40,
    CPFPRINCIPAL                   VARCHAR15,
    NOMECONTADORPRINCIPAL          VARCHAR40,
    CRCPRINCIPAL                   VARCHAR20,
    GERAARQECF                     VARCHAR1,
    CAMINHOTXTECF                  VARCHAR250,
    NUMERO                         VARCHAR10,
    COMPLEMENTO                    VARCHAR40,
    CODCNAE                        VARCHAR10,
    LOGOFILIAL                     VARCHAR250,
    SERIEFILIAISSERVICO            VARCHAR5,
    CFOPNOTASERIED                 VARCHAR5,
    SIGLA                          VARCHAR5,
    CODCAPS                        INTEIRO,
    FAX                            VARCHAR20,
    CPFCONTADOR                    VARCHAR15,
    CNPJCONTADOR                   VARCHAR20,
    CEPCONTADOR                    VARCHAR10,
    ENDERECOCONTADOR               VARCHAR60,
    NUMENDCONTADOR                 VARCHAR10,
    COMPLENDCONTADOR               VARCHAR40,
    BAIRROCONTADOR                 VARCHAR30,
    FONECONTADOR                   VARCHAR20,
    FAXCONTADOR                    VARCHAR20,
    EMAILCONTADOR                  VARCHAR100,
    CODCIDADECONTADOR              VARCHAR6,
    COD_FILIAL_JAVA                VARCHAR10,
    CONTAREDUTESOURARIA            INTEIRO,
    REGIMETRIBUTARIO               VARCHAR1,
    FORMAAPURACAOLPRESUMIDO        INTEIRO,
    VERSION                        DATA,
    IDFILIALJAVA                   INTEIRO,
    CADESPINSS_CEI                 VARCHAR15,
    GERARETENCAOISS                INTEIRO,
    CST_PADRAO_SN                  VARCHAR3,
    CSOSN_PADRAO_SN                VARCHAR3,
    UTILIZAQUORVANCHECKOUT         INTEIRO,
    CODVERTICAL                    INTEIRO,
    INDEXIGIBILIDADEISS            VARCHAR2,
    INDINCENTIVOFISCAL             VARCHAR2,
    TRANSITOJULGADO                INTEIRO,
    ORIGEMPROCESSOC111             INTEIRO,
    IDENTIFICACAOPROCESSOC111      VARCHAR20,
    EXCESSO_SUBLIMITE_REC_BRUTA    INTEIRO,
    UTILIZAVAECF                   INTEIRO,
    EMPRESA_EMISSAO_FISCAL_CAPS    INTEIRO,
    CLIENT_ID_CAPS                 VARCHAR50,
    CARACTERISTICA_TRIBUTARIA      INTEIRO,
    LOGO_PRINCIPAL                 VARCHAR250,
    FRASEISSDIGITAL                VARCHAR100,
    SENHAISSDIGITAL                VARCHAR50,
    TOKEN_AUTOCENTER               VARCHAR250,
    ICMSINCIDESOBREDIFAL           INTEIRO,
    ENVXML_DATA_ULT_DISPARO        DATA,
    ENVXML_USUARIO_DISPARO         VARCHAR10,
    ENVXML_EMPROCESSAMENTO         VARCHAR1,
    USUARIO_SMART_TEF              VARCHAR50,
    SENHA_SMART_TEF                VARCHAR50,
    CHAVE_SMART_TEF                VARCHAR100,
    CONSTRAINT PK_FILIAIS PRIMARY KEY (CODEMPRESA)
);

/* e-mail addresses of a branch */
CREATE TABLE FILIAISEMAIL (
    CODEMPRESA                     CHAR2 NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    EMAIL                          VARCHAR100,
    FINALIDADE                     VARCHAR20,
    CONSTRAINT PK_FILIAISEMAIL PRIMARY KEY (CODEMPRESA, SEQUENCIA)
);

/* branches a branch may transfer stock to (every column is in the key) */
CREATE TABLE FILIAISTRANSF (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODEMPRESADESTINO              CHAR2 NOT NULL,
    CONSTRAINT PK_FILIAISTRANSF PRIMARY KEY (CODEMPRESA, CODEMPRESADESTINO)
);

/* holidays per city */
CREATE TABLE FERIADOS (
    DATAFERIADO                    DATA NOT NULL,
    CODCIDADE                      VARCHAR6 NOT NULL,
    DESCRICAO                      VARCHAR40,
    NACIONAL                       VARCHAR1,
    CONSTRAINT PK_FERIADOS PRIMARY KEY (DATAFERIADO, CODCIDADE)
);

COMMIT;

/* ======================================================================
 * Users and access rights
 * ====================================================================== */

/* users of the ERP */
CREATE TABLE CADUSUA (
    USUARIO                        VARCHAR10 NOT NULL,
    SENHA                          VARCHAR30,
    NOME                           VARCHAR40,
    LOTACAO                        VARCHAR30,
    CARGO                          VARCHAR30,
    RE                             VARCHAR10,
    RAMAL                          VARCHAR6,
    DEPARTAMENTO                   VARCHAR30,
    IMPRESSORA                     VARCHAR100,
    ALFA                           VARCHAR10,
    EQUIPAMENTO                    VARCHAR20,
    PODEMEXERDATA                  VARCHAR1,
    CODVENDEDOR                    VARCHAR4,
    CODEMPRESA                     CHAR2,
    CODCOMPRADOR                   VARCHAR4,
    AUTORIZAOC                     VARCHAR1,
    AUTORIZASOLIC                  VARCHAR1,
    AUTORIZADIRETA                 VARCHAR1,
    ALTERAPRECOORC                 VARCHAR1,
    PERCDESCMAX                    NUMERICO,
    PERCDESCMAXCART                NUMERICO,
    PRAZOMEDIOMAX                  INTEIRO,
    GERENTE                        VARCHAR1,
    TIPOSPEDIDOCANCELA             VARCHAR50,
    CODOPERCAUTORIZADOS            VARCHAR250,
    USUARIOSDESCLIQ                VARCHAR250,
    LIBERATROCA                    VARCHAR1,
    AUTORIZALIMCLI                 VARCHAR1,
    PERCMAXDESCLIQ                 NUMERICO,
    PODEBAIXARCHEQUE               VARCHAR1,
    PODEESTORNARCHEQUE             VARCHAR1,
    PODEALTERARNUMERODOVOID        VARCHAR1,
    TEMPOOCIOSO                    INTEIRO,
    PRECOSAALTERAR                 VARCHAR50,
    CODPERFILCE                    VARCHAR4,
    TPVENDAAUTORIZADOS             VARCHAR250,
    ATIVO                          VARCHAR1,
    ACESSASOMATORIA                VARCHAR1,
    ALTERAPRECOLAUDOASSIS          VARCHAR1,
    ALTERADESCPRODORC              VARCHAR1,
    DIGITAL1                       VARCHAR1600,
    DIGITAL2                       VARCHAR1600,
    DIGITAL3                       VARCHAR1600,
    IMPRIMEVENDAAPRAZO             VARCHAR1,
    TPVENDAAUTORIZADOSORC          VARCHAR250,
    APROVACONFERENCIAOC            INTEIRO,
    NAOALTERAOUEXCLUI              VARCHAR1,
    EXIBETELABOASVINDAS            VARCHAR1,
    ORDENAMENU                     VARCHAR1,
    VERSION                        DATA,
    HABILITAPRECODECUSTOORDPROD    INTEIRO,
    CANCELAFATURAMENTOAPOSPRAZO    INTEIRO,
    IDUSUARIOJAVA                  INTEIRO,
    PERMISSAOLISTACLIENTES         INTEIRO,
    NIVELPERMISSAOPESQUISA         INTEIRO,
    PERCMAXDESCCHECKOUT            NUMERICO,
    EXCLUIRITEMDAV                 LOGICO,
    FATURARDAV                     LOGICO,
    GRAVARDAV                      LOGICO,
    PESQCLIENTECPFCNPJ             LOGICO,
    ALTERAPRECOCUSTOVENDAMANUAL    INTEIRO,
    ALTERATPOIMPOSTOSPREVENDA      LOGICO,
    BAIXANEGATIVACAOCLIENTE        LOGICO,
    CONSULTACLIENTEPORCPFCNPJ      LOGICO,
    LIBERANFDEVOLUCAOCOMDIFERENCA  INTEIRO,
    IMPRIMERELOUTRASFILIAIS        INTEIRO,
    TPLANCBANCARIO                 VARCHAR50,
    ESTORNAPAGTODIGITAL            LOGICO,
    BAIXA_CREDITO_FORNECEDOR       INTEIRO,
    ESTORNA_CREDITO_FORNECEDOR     INTEIRO,
    ALTERATIPODOCRECEBERPREVENDA   INTEIRO,
    INFORMATAXAJUROSPREVENDA       LOGICO,
    ACESSARRENTABILIDADEPREVENDA   LOGICO,
    CONSULTAPEDIDOSFATURADOS       LOGICO,
    CONSULTAPEDIDOSNAOFATURADOS    LOGICO,
    ALERTA_DEVOLUCAO_ENTREGA       INTEIRO,
    EXIBE_STATUS_BACKUPNOW         LOGICO,
    AGENDAENVIOXML                 LOGICO,
    DISPARAENVIOXML                LOGICO,
    ALTERAOPERACAOPREVENDA         INTEIRO,
    CONSTRAINT PK_CADUSUA PRIMARY KEY (USUARIO)
);

/* access level of a user per system and menu item */
CREATE TABLE ACESSOS (
    USUARIO                        VARCHAR10 NOT NULL,
    SISTEMAC                       CHAR3 NOT NULL,
    OPCAOMENU                      VARCHAR8 NOT NULL,
    NIVELACESS                     VARCHAR1,
    CONSTRAINT PK_ACESSOS PRIMARY KEY (USUARIO, SISTEMAC, OPCAOMENU)
);

/* module-wide access of a user (TIPOACESSO 1 = full access) */
CREATE TABLE ACESSOMODULO (
    USUARIO                        VARCHAR10 NOT NULL,
    SISTEMAC                       CHAR3 NOT NULL,
    TIPOACESSO                     INTEIRO,
    CONSTRAINT PK_ACESSOMODULO PRIMARY KEY (USUARIO, SISTEMAC)
);

/* operations a user may use (every column is in the key) */
CREATE TABLE CDOPERC_CADUSUA (
    CODOPERC                       VARCHAR4 NOT NULL,
    USUARIO                        VARCHAR10 NOT NULL,
    CONSTRAINT PK_CDOPERC_CADUSUA PRIMARY KEY (CODOPERC, USUARIO)
);

/* personal menu entries of a user */
CREATE TABLE MEUMENU (
    USUARIO                        VARCHAR10 NOT NULL,
    SISTEMAC                       CHAR3 NOT NULL,
    ITEM                           INTEIRO NOT NULL,
    NOMEFORM                       VARCHAR50,
    CAPTION                        VARCHAR50,
    ORDEM                          INTEIRO,
    CONSTRAINT PK_MEUMENU PRIMARY KEY (USUARIO, SISTEMAC, ITEM)
);

/* cash-register operators */
CREATE TABLE OPERADOR (
    CODOPERADOR                    VARCHAR4 NOT NULL,
    NOME                           VARCHAR40,
    SENHA                          VARCHAR30,
    CODEMPRESA                     CHAR2,
    ATIVO                          VARCHAR1,
    CONSTRAINT PK_OPERADOR PRIMARY KEY (CODOPERADOR)
);

/* database audit log; no key */
CREATE TABLE MOVLOG (
    IDLOG                          INTEIRO,
    DATAHORA                       DATA,
    USUARIO                        VARCHAR10,
    CODEMPRESA                     CHAR2,
    ROTINA                         VARCHAR100,
    TABELA                         VARCHAR30,
    OPERACAO                       VARCHAR1,
    CHAVE                          VARCHAR100,
    DESCRICAO                      VARCHAR250
);

COMMIT;

/* ======================================================================
 * Parameters
 * ====================================================================== */

/* register parameters; one row, no key */
CREATE TABLE PARACAD (
    CODCLIENTEEMP                  VARCHAR1,
    ACESSOFILIALLOCAL              INTEIRO,
    FILIALLOCAL                    CHAR2,
    ABRIRCOMBOFILIAIS              VARCHAR1,
    BLOQLOGINDATASUPSERV           VARCHAR1,
    MODELOLEITORDIGITAL            VARCHAR2,
    TIPODOCTOSF                    VARCHAR20,
    ULTNUMORD                      CHAR12,
    MASCARAPRODUTO                 VARCHAR20,
    DIGITOSCODCLIENTE              INTEIRO,
    EXIGECPFCNPJ                   VARCHAR1,
    CASASDECIMAIS                  INTEIRO,
    VALIDACEP                      VARCHAR1
);

/* general parameters, one row per parameter */
CREATE TABLE PARADIV (
    ID_DESCRICAO                   VARCHAR50 NOT NULL,
    TIPO                           VARCHAR1,
    CAMPOSTRING                    VARCHAR500,
    CAMPOCHAR                      VARCHAR1,
    CAMPODATE                      DATA,
    CAMPOINTEGER                   INTEIRO,
    CAMPOFLOAT                     NUMERICO,
    CAMPOBLOB                      BLOB50,
    CONSTRAINT PK_PARADIV PRIMARY KEY (ID_DESCRICAO)
);

/* receivables parameters; one row, no key */
CREATE TABLE PARATLM (
    DIASCARENCIA                   INTEIRO,
    TAXAJUROSMES                   NUMERICO,
    PERCMULTA                      NUMERICO,
    TIPOJUROS                      VARCHAR1,
    DIASPROTESTO                   INTEIRO,
    MSGBOLETO                      VARCHAR250,
    ATUALIZAJUROSAUTO              VARCHAR1
);

/* cash parameters; one row, no key */
CREATE TABLE PARACXA (
    PERLANCAUT                     VARCHAR1,
    DIASANTERIORES                 INTEIRO,
    DIASPOSTERIORES                INTEIRO,
    CONTACAIXA                     VARCHAR10,
    EXIGESANGRIA                   VARCHAR1,
    VALORMAXSANGRIA                NUMERICO
);

/* invoicing parameters; one row, no key */
CREATE TABLE PARAFAT (
    CODOPERCPADRAO                 VARCHAR4,
    CODTVENDAPADRAO                CHAR4,
    PERMITEESTOQUENEGATIVO         VARCHAR1,
    CASASDECIMAISPRECO             INTEIRO,
    CASASDECIMAISQTDE              INTEIRO
);

/* order parameters; one row, no key */
CREATE TABLE PARAPED (
    DIASVALIDADEPEDIDO             INTEIRO,
    EXIGEVENDEDOR                  VARCHAR1,
    BLOQUEIACLIENTEATRASO          VARCHAR1,
    DIASATRASOBLOQUEIO             INTEIRO,
    IMPRIMEPEDIDOAOGRAVAR          VARCHAR1
);

/* receivables document parameters; one row, no key */
CREATE TABLE PARAREC (
    CODCARTEIRAPADRAO              VARCHAR4,
    CODTIPODOCPADRAO               VARCHAR4,
    GERABOLETO                     VARCHAR1,
    INSTRUCAO1                     VARCHAR100,
    INSTRUCAO2                     VARCHAR100
);

/* payables parameters; one row, no key */
CREATE TABLE PARAPAG (
    CODPLANOPADRAO                 VARCHAR20,
    CODCCUSTOPADRAO                VARCHAR10,
    EXIGECENTROCUSTO               VARCHAR1
);

/* quotation parameters; one row, no key */
CREATE TABLE PARAORC (
    DIASVALIDADEORC                INTEIRO,
    MSGRODAPE                      VARCHAR250,
    CONVERTEPEDIDO                 VARCHAR1
);

/* service-order parameters; one row, no key */
CREATE TABLE PARAOS (
    DIASGARANTIA                   INTEIRO,
    EXIGELAUDO                     VARCHAR1,
    TERMOGARANTIA                  BLOB50
);

/* bank parameters; one row, no key */
CREATE TABLE PARABAN (
    CODCONTAPADRAO                 VARCHAR10,
    CONCILIAAUTOMATICO             VARCHAR1,
    DIASCOMPENSACAO                INTEIRO
);

/* login parameters; one row, no key */
CREATE TABLE PARALOGIN (
    TENTATIVASMAX                  INTEIRO,
    EXIGETROCASENHA                VARCHAR1,
    DIASVALIDADESENHA              INTEIRO
);

/* electronic invoice settings per branch */
CREATE TABLE PARANFE (
    CODEMPRESA                     CHAR2 NOT NULL,
    AMBIENTE                       INTEIRO,
    SERIE                          VARCHAR3,
    VERSAOLAYOUT                   VARCHAR6,
    CERTIFICADO                    VARCHAR100,
    CAMINHOXML                     VARCHAR250,
    EMAILCOPIA                     VARCHAR100,
    CONSTRAINT PK_PARANFE PRIMARY KEY (CODEMPRESA)
);

/* consumer invoice settings per branch */
CREATE TABLE PARANFCE (
    CODEMPRESA                     CHAR2 NOT NULL,
    AMBIENTE                       INTEIRO,
    SERIE                          VARCHAR3,
    IDTOKEN                        VARCHAR6,
    CSC                            VARCHAR50,
    CAMINHOXML                     VARCHAR250,
    CONSTRAINT PK_PARANFCE PRIMARY KEY (CODEMPRESA)
);

/* point-of-sale settings per machine */
CREATE TABLE PARAMPDV (
    CODEMPRESA                     CHAR2 NOT NULL,
    MAQUINA                        VARCHAR4 NOT NULL,
    MODELOIMPRESSORA               VARCHAR30,
    PORTA                          VARCHAR10,
    GAVETA                         VARCHAR1,
    BALANCA                        VARCHAR1,
    CONSTRAINT PK_PARAMPDV PRIMARY KEY (CODEMPRESA, MAQUINA)
);

/* tax bookkeeping settings per branch */
CREATE TABLE PARAMSPED (
    CODEMPRESA                     CHAR2 NOT NULL,
    PERFIL                         VARCHAR1,
    NUMORDLIVRO                    VARCHAR15,
    CODCONTADOR                    VARCHAR10,
    GERABLOCOK                     VARCHAR1,
    CONSTRAINT PK_PARAMSPED PRIMARY KEY (CODEMPRESA)
);

/* default values of the windows */
CREATE TABLE VARPADR (
    NOMEFORM                       VARCHAR50 NOT NULL,
    CAMPO                          VARCHAR30 NOT NULL,
    VALOR                          VARCHAR100,
    CONSTRAINT PK_VARPADR PRIMARY KEY (NOMEFORM, CAMPO)
);

COMMIT;

/* ======================================================================
 * Registers: customers, suppliers, sellers
 * ====================================================================== */

/* customer classes */
CREATE TABLE CLASCLI (
    CODCLASSE                      VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    PERCDESCONTO                   NUMERICO,
    CONSTRAINT PK_CLASCLI PRIMARY KEY (CODCLASSE)
);

/* customers */
CREATE TABLE CLIENTE (
    CODCLIENTE                     CHAR8 NOT NULL,
    NOME                           VARCHAR60,
    NOMEFANTASIA                   VARCHAR60,
    TIPOPESSOA                     VARCHAR1,
    CPFCNPJ                        VARCHAR20,
    RGIE                           VARCHAR20,
    ENDERECO                       VARCHAR60,
    NUMERO                         VARCHAR10,
    COMPLEMENTO                    VARCHAR40,
    BAIRRO                         VARCHAR30,
    CODCIDADE                      VARCHAR6,
    ESTADO                         CHAR2,
    CEP                            VARCHAR10,
    TELEFONE                       VARCHAR20,
    CELULAR                        VARCHAR20,
    EMAIL                          VARCHAR100,
    ENDERECOCOB                    VARCHAR60,
    BAIRROCOB                      VARCHAR30,
    CODCIDADECOB                   VARCHAR6,
    CEPCOB                         VARCHAR10,
    ENDERECOENT                    VARCHAR60,
    BAIRROENT                      VARCHAR30,
    CODCIDADEENT                   VARCHAR6,
    CEPENT                         VARCHAR10,
    DATANASCIMENTO                 DATA,
    DATACADASTRO                   DATA,
    DATAALTERACAO                  DATA,
    CODCLASSE                      VARCHAR4,
    CODVENDEDOR                    VARCHAR4,
    LIMITECREDITO                  NUMERICO,
    BLOQUEADO                      VARCHAR1,
    ATIVO                          VARCHAR1,
    CODEMPRESA                     CHAR2,
    OBSERVACAO                     BLOB50,
    CONSTRAINT PK_CLIENTE PRIMARY KEY (CODCLIENTE)
);

/* customer complement */
CREATE TABLE COMPCLIE (
    CODCLIENTE                     CHAR8 NOT NULL,
    NOMEPAI                        VARCHAR60,
    NOMEMAE                        VARCHAR60,
    ESTADOCIVIL                    VARCHAR1,
    RENDA                          NUMERICO,
    EMPRESATRABALHO                VARCHAR60,
    TELEFONETRABALHO               VARCHAR20,
    REFERENCIA1                    VARCHAR100,
    REFERENCIA2                    VARCHAR100,
    CONSTRAINT PK_COMPCLIE PRIMARY KEY (CODCLIENTE)
);

/* customer contacts */
CREATE TABLE CLIENTECONTATOS (
    CODCLIENTE                     CHAR8 NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    NOME                           VARCHAR40,
    CARGO                          VARCHAR30,
    TELEFONE                       VARCHAR20,
    EMAIL                          VARCHAR100,
    CONSTRAINT PK_CLIENTECONTATOS PRIMARY KEY (CODCLIENTE, SEQUENCIA)
);

/* people authorised to buy for a customer */
CREATE TABLE CLIENTEAUT (
    CODCLIENTE                     CHAR8 NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    NOMEAUTORIZADO                 VARCHAR60,
    CPF                            VARCHAR15,
    LIMITE                         NUMERICO,
    CONSTRAINT PK_CLIENTEAUT PRIMARY KEY (CODCLIENTE, SEQUENCIA)
);

/* vehicles of a customer */
CREATE TABLE CLIENTEPLACA (
    CODCLIENTE                     CHAR8 NOT NULL,
    PLACA                          VARCHAR8 NOT NULL,
    MODELO                         VARCHAR30,
    COR                            VARCHAR20,
    CONSTRAINT PK_CLIENTEPLACA PRIMARY KEY (CODCLIENTE, PLACA)
);

/* customer photo */
CREATE TABLE FOTOCLIENTE (
    CODCLIENTE                     CHAR8 NOT NULL,
    FOTO                           BLOBBIN,
    DATAFOTO                       DATA,
    CONSTRAINT PK_FOTOCLIENTE PRIMARY KEY (CODCLIENTE)
);

/* market segments */
CREATE TABLE CADSEGM (
    CODSEGM                        VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CONSTRAINT PK_CADSEGM PRIMARY KEY (CODSEGM)
);

/* suppliers */
CREATE TABLE FORNECE (
    CODFORNEC                      CHAR8 NOT NULL,
    RAZAOSOCIAL                    VARCHAR60,
    FANTASIA                       VARCHAR60,
    CNPJ                           VARCHAR20,
    INSCEST                        VARCHAR20,
    ENDERECO                       VARCHAR60,
    BAIRRO                         VARCHAR30,
    CODCIDADE                      VARCHAR6,
    ESTADO                         CHAR2,
    CEP                            VARCHAR10,
    TELEFONE                       VARCHAR20,
    EMAIL                          VARCHAR100,
    CONTATO                        VARCHAR40,
    CODTIPOFOR                     VARCHAR4,
    ATIVO                          VARCHAR1,
    DATACADASTRO                   DATA,
    CONSTRAINT PK_FORNECE PRIMARY KEY (CODFORNEC)
);

/* supplier types */
CREATE TABLE TIPOFOR (
    CODTIPOFOR                     VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CONSTRAINT PK_TIPOFOR PRIMARY KEY (CODTIPOFOR)
);

/* supplier contacts */
CREATE TABLE FORNECCONTATOS (
    CODFORNEC                      CHAR8 NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    NOME                           VARCHAR40,
    TELEFONE                       VARCHAR20,
    EMAIL                          VARCHAR100,
    CONSTRAINT PK_FORNECCONTATOS PRIMARY KEY (CODFORNEC, SEQUENCIA)
);

/* product lines */
CREATE TABLE CADLINHA (
    CODLINHA                       VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CONSTRAINT PK_CADLINHA PRIMARY KEY (CODLINHA)
);

/* product lines of a supplier (every column is in the key) */
CREATE TABLE LINHASFORNEC (
    CODFORNEC                      CHAR8 NOT NULL,
    CODLINHA                       VARCHAR4 NOT NULL,
    CONSTRAINT PK_LINHASFORNEC PRIMARY KEY (CODFORNEC, CODLINHA)
);

/* salespeople */
CREATE TABLE VENDEND (
    CODVENDEDOR                    VARCHAR4 NOT NULL,
    NOME                           VARCHAR40,
    CODEMPRESA                     CHAR2,
    PERCCOMISSAO                   NUMERICO,
    EMAIL                          VARCHAR100,
    TELEFONE                       VARCHAR20,
    ATIVO                          VARCHAR1,
    CONSTRAINT PK_VENDEND PRIMARY KEY (CODVENDEDOR)
);

/* commission levels */
CREATE TABLE COMISSAONIVEL (
    CODVENDEDOR                    VARCHAR4 NOT NULL,
    NIVEL                          INTEIRO NOT NULL,
    VALORINICIAL                   NUMERICO,
    VALORFINAL                     NUMERICO,
    PERCCOMISSAO                   NUMERICO,
    CONSTRAINT PK_COMISSAONIVEL PRIMARY KEY (CODVENDEDOR, NIVEL)
);

/* buyers */
CREATE TABLE COMPRADOR (
    CODCOMPRADOR                   VARCHAR4 NOT NULL,
    NOME                           VARCHAR40,
    EMAIL                          VARCHAR100,
    CONSTRAINT PK_COMPRADOR PRIMARY KEY (CODCOMPRADOR)
);

/* carriers */
CREATE TABLE TRANSPT (
    CODTRANSP                      VARCHAR6 NOT NULL,
    NOME                           VARCHAR60,
    CNPJ                           VARCHAR20,
    INSCEST                        VARCHAR20,
    ENDERECO                       VARCHAR60,
    CODCIDADE                      VARCHAR6,
    ESTADO                         CHAR2,
    PLACA                          VARCHAR8,
    TELEFONE                       VARCHAR20,
    CONSTRAINT PK_TRANSPT PRIMARY KEY (CODTRANSP)
);

/* drivers */
CREATE TABLE MOTORISTAS (
    CODMOTORISTA                   VARCHAR4 NOT NULL,
    NOME                           VARCHAR40,
    CNH                            VARCHAR15,
    CPF                            VARCHAR15,
    TELEFONE                       VARCHAR20,
    CONSTRAINT PK_MOTORISTAS PRIMARY KEY (CODMOTORISTA)
);

/* delivery vehicles */
CREATE TABLE VEICULOS (
    PLACA                          VARCHAR8 NOT NULL,
    MODELO                         VARCHAR30,
    ANO                            INTEIRO,
    RENAVAM                        VARCHAR15,
    CODMOTORISTA                   VARCHAR4,
    CAPACIDADEKG                   NUMERICO,
    CONSTRAINT PK_VEICULOS PRIMARY KEY (PLACA)
);

/* delivery routes */
CREATE TABLE ROTAS (
    CODROTA                        VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CODVENDEDOR                    VARCHAR4,
    CONSTRAINT PK_ROTAS PRIMARY KEY (CODROTA)
);

/* technicians */
CREATE TABLE TECNICO (
    CODTECNICO                     VARCHAR4 NOT NULL,
    NOME                           VARCHAR40,
    ESPECIALIDADE                  VARCHAR30,
    ATIVO                          VARCHAR1,
    CONSTRAINT PK_TECNICO PRIMARY KEY (CODTECNICO)
);

/* physicians (prescriptions) */
CREATE TABLE MEDICO (
    CRM                            VARCHAR15 NOT NULL,
    ESTADO                         CHAR2 NOT NULL,
    NOME                           VARCHAR60,
    ESPECIALIDADE                  VARCHAR30,
    CONSTRAINT PK_MEDICO PRIMARY KEY (CRM, ESTADO)
);

/* insurance companies */
CREATE TABLE SEGURADORAS (
    CODSEGURADORA                  VARCHAR4 NOT NULL,
    NOME                           VARCHAR60,
    CNPJ                           VARCHAR20,
    CONSTRAINT PK_SEGURADORAS PRIMARY KEY (CODSEGURADORA)
);

/* contact types */
CREATE TABLE TIPOCONTATO (
    CODTIPO                        VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CONSTRAINT PK_TIPOCONTATO PRIMARY KEY (CODTIPO)
);

/* commercial history of a customer */
CREATE TABLE HISTCOM (
    CODCLIENTE                     CHAR8 NOT NULL,
    DATAHORA                       DATA NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    USUARIO                        VARCHAR10,
    ASSUNTO                        VARCHAR60,
    DESCRICAO                      BLOB50,
    CONSTRAINT PK_HISTCOM PRIMARY KEY (CODCLIENTE, DATAHORA, SEQUENCIA)
);

COMMIT;

/* ======================================================================
 * Registers: products
 * ====================================================================== */

/* product groups */
CREATE TABLE GRUPROD (
    CODGRUPO                       VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    MARGEM                         NUMERICO,
    ATIVO                          VARCHAR1,
    CONSTRAINT PK_GRUPROD PRIMARY KEY (CODGRUPO)
);

/* product subgroups */
CREATE TABLE SUBGRUP (
    CODGRUPO                       VARCHAR4 NOT NULL,
    CODSUBGRUPO                    VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CONSTRAINT PK_SUBGRUP PRIMARY KEY (CODGRUPO, CODSUBGRUPO)
);

/* groups exempt from the stock check (every column is in the key) */
CREATE TABLE GRUPOSNAOVALIDAEST (
    CODGRUPO                       VARCHAR4 NOT NULL,
    CONSTRAINT PK_GRUPOSNAOVALIDAEST PRIMARY KEY (CODGRUPO)
);

/* product families */
CREATE TABLE FAMILIA (
    CODFAMILIA                     VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CONSTRAINT PK_FAMILIA PRIMARY KEY (CODFAMILIA)
);

/* manufacturers */
CREATE TABLE CADFABR (
    CODFABR                        VARCHAR5 NOT NULL,
    NOMEFABR                       VARCHAR40,
    CNPJ                           VARCHAR20,
    CONSTRAINT PK_CADFABR PRIMARY KEY (CODFABR)
);

/* units */
CREATE TABLE UNIDADES (
    UNIDADE                        VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR30,
    FRACIONADA                     VARCHAR1,
    CONSTRAINT PK_UNIDADES PRIMARY KEY (UNIDADE)
);

/* colours */
CREATE TABLE COR (
    CODCOR                         VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR30,
    CONSTRAINT PK_COR PRIMARY KEY (CODCOR)
);

/* size/colour grids */
CREATE TABLE GRADE (
    CODGRADE                       GRADE NOT NULL,
    DESCRICAO                      VARCHAR30,
    TIPOGRADE                      VARCHAR1,
    CONSTRAINT PK_GRADE PRIMARY KEY (CODGRADE)
);

/* grid entries */
CREATE TABLE SUBGRADE (
    CODGRADE                       GRADE NOT NULL,
    CODSUBGRADE                    VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR30,
    ORDEM                          INTEIRO,
    CONSTRAINT PK_SUBGRADE PRIMARY KEY (CODGRADE, CODSUBGRADE)
);

/* related grids (every column is in the key) */
CREATE TABLE RELAGRAD (
    CODGRADE                       GRADE NOT NULL,
    CODSUBGRADE                    VARCHAR4 NOT NULL,
    CONSTRAINT PK_RELAGRAD PRIMARY KEY (CODGRADE, CODSUBGRADE)
);

/* products */
CREATE TABLE PRODUTO (
    CODPROD                        CHAR8 NOT NULL,
    DESCRICAO                      VARCHAR60,
    DESCRICAOREDUZIDA              VARCHAR30,
    REFERENCIA                     CHAR20,
    CODBARRAS                      VARCHAR14,
    UNIDADE                        VARCHAR4,
    CODGRUPO                       VARCHAR4,
    CODSUBGRUPO                    VARCHAR4,
    CODFABR                        VARCHAR5,
    CODFAMILIA                     VARCHAR4,
    NCM                            VARCHAR10,
    CEST                           VARCHAR8,
    ORIGEM                         VARCHAR1,
    PRECOVENDA                     NUMERICO,
    PRECOCUSTO                     NUMERICO,
    PESOLIQUIDO                    NUMERICO,
    PESOBRUTO                      NUMERICO,
    CONTROLASERIE                  VARCHAR1,
    CONTROLALOTE                   VARCHAR1,
    USAGRADE                       VARCHAR1,
    ATIVO                          VARCHAR1,
    DATACADASTRO                   DATA,
    DATAALTERACAO                  DATA,
    OBSERVACAO                     BLOB50,
    CONSTRAINT PK_PRODUTO PRIMARY KEY (CODPROD)
);

/* grid entries of a product */
CREATE TABLE PRODGRADE (
    CODPROD                        CHAR8 NOT NULL,
    CODGRADE                       GRADE NOT NULL,
    CODBARRAS                      VARCHAR14,
    ATIVO                          VARCHAR1,
    CONSTRAINT PK_PRODGRADE PRIMARY KEY (CODPROD, CODGRADE)
);

/* alternative units of a product */
CREATE TABLE PRODUNID (
    CODPROD                        CHAR8 NOT NULL,
    UNIDADE                        VARCHAR4 NOT NULL,
    FATOR                          NUMERICO,
    CONSTRAINT PK_PRODUNID PRIMARY KEY (CODPROD, UNIDADE)
);

/* product pictures */
CREATE TABLE PRODIMG (
    CODPROD                        CHAR8 NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    DESCRICAO                      VARCHAR40,
    IMAGEM                         BLOBBIN,
    CONSTRAINT PK_PRODIMG PRIMARY KEY (CODPROD, SEQUENCIA)
);

/* product applications */
CREATE TABLE APLICACOES (
    CODAPLIC                       VARCHAR5 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CONSTRAINT PK_APLICACOES PRIMARY KEY (CODAPLIC)
);

/* applications of a product (every column is in the key) */
CREATE TABLE PRODAPLIC (
    CODPROD                        CHAR8 NOT NULL,
    CODAPLIC                       VARCHAR5 NOT NULL,
    CONSTRAINT PK_PRODAPLIC PRIMARY KEY (CODPROD, CODAPLIC)
);

/* customer's own code for a product */
CREATE TABLE PRODCLIENTE (
    CODPROD                        CHAR8 NOT NULL,
    CODCLIENTE                     CHAR8 NOT NULL,
    CODPRODCLIENTE                 VARCHAR20,
    DESCRICAO                      VARCHAR60,
    CONSTRAINT PK_PRODCLIENTE PRIMARY KEY (CODPROD, CODCLIENTE)
);

/* price per branch */
CREATE TABLE PRECOFILIAL (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODPROD                        CHAR8 NOT NULL,
    CODGRADE                       GRADE NOT NULL,
    PRECOVENDA                     NUMERICO,
    PRECOPROMOCAO                  NUMERICO,
    DATAALTERACAO                  DATA,
    CONSTRAINT PK_PRECOFILIAL PRIMARY KEY (CODEMPRESA, CODPROD, CODGRADE)
);

/* special prices; a key of twelve columns */
CREATE TABLE PRECOSESPECIAIS (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODCLIENTE                     CHAR8 NOT NULL,
    CODPROD                        CHAR8 NOT NULL,
    CODGRADE                       GRADE NOT NULL,
    CODTVENDA                      CHAR4 NOT NULL,
    CODCONDPAG                     VARCHAR4 NOT NULL,
    TABELA                         CHAR5 NOT NULL,
    INICIOVIGENCIA                 DATA NOT NULL,
    FIMVIGENCIA                    DATA NOT NULL,
    QTDEMINIMA                     INTEIRO NOT NULL,
    CODVENDEDOR                    VARCHAR4 NOT NULL,
    CODSEGM                        VARCHAR4 NOT NULL,
    PRECO                          NUMERICO,
    PERCDESCONTO                   NUMERICO,
    USUARIO                        VARCHAR10,
    DATAINCLUSAO                   DATA,
    CONSTRAINT PK_PRECOSESPECIAIS PRIMARY KEY (CODEMPRESA, CODCLIENTE, CODPROD, CODGRADE, CODTVENDA, CODCONDPAG, TABELA, INICIOVIGENCIA, FIMVIGENCIA, QTDEMINIMA, CODVENDEDOR, CODSEGM)
);

/* promotions */
CREATE TABLE PROMOCAO (
    CODPROMO                       INTEIRO NOT NULL,
    DESCRICAO                      VARCHAR60,
    DATAINICIO                     DATA,
    DATAFIM                        DATA,
    ATIVO                          VARCHAR1,
    CONSTRAINT PK_PROMOCAO PRIMARY KEY (CODPROMO)
);

/* products of a promotion */
CREATE TABLE PROMOCAOPRODUTO (
    CODPROMO                       INTEIRO NOT NULL,
    CODPROD                        CHAR8 NOT NULL,
    CODGRADE                       GRADE NOT NULL,
    PRECOPROMO                     NUMERICO,
    CONSTRAINT PK_PROMOCAOPRODUTO PRIMARY KEY (CODPROMO, CODPROD, CODGRADE)
);

/* promotions per segment (every column is in the key) */
CREATE TABLE SEGMPROM (
    CODSEGM                        VARCHAR4 NOT NULL,
    CODPROMO                       INTEIRO NOT NULL,
    CONSTRAINT PK_SEGMPROM PRIMARY KEY (CODSEGM, CODPROMO)
);

/* bill of materials header */
CREATE TABLE FICHATECC (
    CODPROD                        CHAR8 NOT NULL,
    DESCRICAO                      VARCHAR60,
    RENDIMENTO                     NUMERICO,
    CONSTRAINT PK_FICHATECC PRIMARY KEY (CODPROD)
);

/* bill of materials items */
CREATE TABLE FICHATECI (
    CODPROD                        CHAR8 NOT NULL,
    CODMATERIAL                    CHAR8 NOT NULL,
    QUANTIDADE                     NUMERICO,
    UNIDADE                        VARCHAR4,
    CONSTRAINT PK_FICHATECI PRIMARY KEY (CODPROD, CODMATERIAL)
);

/* product kits */
CREATE TABLE KITPADRAO (
    CODKIT                         CHAR8 NOT NULL,
    CODPROD                        CHAR8 NOT NULL,
    CODGRADE                       GRADE NOT NULL,
    QUANTIDADE                     NUMERICO,
    CONSTRAINT PK_KITPADRAO PRIMARY KEY (CODKIT, CODPROD, CODGRADE)
);

COMMIT;

/* ======================================================================
 * Registers: fiscal and financial
 * ====================================================================== */

/* fiscal operation codes */
CREATE TABLE CFOP (
    CFOP                           VARCHAR5 NOT NULL,
    DESCRICAO                      VARCHAR250,
    TIPO                           VARCHAR1,
    CONSTRAINT PK_CFOP PRIMARY KEY (CFOP)
);

/* tax situation codes */
CREATE TABLE CST (
    CST                            VARCHAR3 NOT NULL,
    DESCRICAO                      VARCHAR100,
    CONSTRAINT PK_CST PRIMARY KEY (CST)
);

/* simplified-regime tax codes */
CREATE TABLE CSOSN (
    CSOSN                          VARCHAR3 NOT NULL,
    DESCRICAO                      VARCHAR100,
    CONSTRAINT PK_CSOSN PRIMARY KEY (CSOSN)
);

/* CST allowed per CFOP (every column is in the key) */
CREATE TABLE CST_CFOP (
    CST                            VARCHAR3 NOT NULL,
    CFOP                           VARCHAR5 NOT NULL,
    CONSTRAINT PK_CST_CFOP PRIMARY KEY (CST, CFOP)
);

/* fiscal classifications */
CREATE TABLE CLASFISC (
    CODCLASFISC                    VARCHAR10 NOT NULL,
    NCM                            VARCHAR10,
    DESCRICAO                      VARCHAR100,
    ALIQIPI                        NUMERICO,
    CONSTRAINT PK_CLASFISC PRIMARY KEY (CODCLASFISC)
);

/* fiscal document models */
CREATE TABLE MODELOSNF (
    CODMODELO                      VARCHAR2 NOT NULL,
    DESCRICAO                      VARCHAR60,
    CONSTRAINT PK_MODELOSNF PRIMARY KEY (CODMODELO)
);

/* commercial operations */
CREATE TABLE CDOPERC (
    CODOPERC                       VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    TIPO                           VARCHAR1,
    ESTOQUE                        VARCHAR1,
    FINANCEIRO                     VARCHAR1,
    CFOPDENTRO                     VARCHAR5,
    CFOPFORA                       VARCHAR5,
    CONSTRAINT PK_CDOPERC PRIMARY KEY (CODOPERC)
);

/* sale types */
CREATE TABLE TIPOVENDA (
    CODTVENDA                      CHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    TIPO                           VARCHAR1,
    GERAFINANCEIRO                 VARCHAR1,
    TAXAADM                        NUMERICO,
    CONSTRAINT PK_TIPOVENDA PRIMARY KEY (CODTVENDA)
);

/* payment terms */
CREATE TABLE CONDPAG (
    CODCONDPAG                     VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    NUMPARCELAS                    INTEIRO,
    PRAZOS                         VARCHAR50,
    ACRESCIMO                      NUMERICO,
    ATIVO                          VARCHAR1,
    CONSTRAINT PK_CONDPAG PRIMARY KEY (CODCONDPAG)
);

/* payment forms */
CREATE TABLE FORPGTO (
    CODFORMA                       VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    TIPO                           VARCHAR1,
    CONSTRAINT PK_FORPGTO PRIMARY KEY (CODFORMA)
);

/* document types */
CREATE TABLE TIPODOC (
    CODTIPODOC                     VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    ESPECIE                        VARCHAR5,
    CONSTRAINT PK_TIPODOC PRIMARY KEY (CODTIPODOC)
);

/* banks */
CREATE TABLE BANCOS (
    CODBANCO                       CHAR3 NOT NULL,
    NOMEBANCO                      VARCHAR40,
    SITE                           VARCHAR100,
    CONSTRAINT PK_BANCOS PRIMARY KEY (CODBANCO)
);

/* bank branches */
CREATE TABLE AGENCIA (
    CODBANCO                       CHAR3 NOT NULL,
    CODAGENCIA                     VARCHAR6 NOT NULL,
    NOMEAGENCIA                    VARCHAR40,
    CODCIDADE                      VARCHAR6,
    TELEFONE                       VARCHAR20,
    CONSTRAINT PK_AGENCIA PRIMARY KEY (CODBANCO, CODAGENCIA)
);

/* bank accounts */
CREATE TABLE CONTAS (
    CODCONTA                       VARCHAR10 NOT NULL,
    CODBANCO                       CHAR3,
    CODAGENCIA                     VARCHAR6,
    NUMCONTA                       VARCHAR15,
    DESCRICAO                      VARCHAR40,
    CODEMPRESA                     CHAR2,
    SALDOINICIAL                   NUMERICO,
    ATIVO                          VARCHAR1,
    CONSTRAINT PK_CONTAS PRIMARY KEY (CODCONTA)
);

/* collection portfolios */
CREATE TABLE CARTEIR (
    CODCARTEIRA                    VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CODCONTA                       VARCHAR10,
    CONSTRAINT PK_CARTEIR PRIMARY KEY (CODCARTEIRA)
);

/* chart of accounts */
CREATE TABLE PCONTAS (
    CODPLANO                       VARCHAR20 NOT NULL,
    DESCRICAO                      VARCHAR60,
    TIPO                           VARCHAR1,
    NIVEL                          INTEIRO,
    NATUREZA                       VARCHAR1,
    CONSTRAINT PK_PCONTAS PRIMARY KEY (CODPLANO)
);

/* cost centres */
CREATE TABLE CENTROCUSTO (
    CODCCUSTO                      VARCHAR10 NOT NULL,
    DESCRICAO                      VARCHAR40,
    ATIVO                          VARCHAR1,
    CONSTRAINT PK_CENTROCUSTO PRIMARY KEY (CODCCUSTO)
);

/* standard entry texts */
CREATE TABLE HISTPAD (
    CODHIST                        VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR100,
    CONSTRAINT PK_HISTPAD PRIMARY KEY (CODHIST)
);

/* currencies */
CREATE TABLE IDENMOE (
    CODMOEDA                       VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR30,
    SIMBOLO                        VARCHAR5,
    CONSTRAINT PK_IDENMOE PRIMARY KEY (CODMOEDA)
);

/* currency rates */
CREATE TABLE VLMOEDA (
    CODMOEDA                       VARCHAR4 NOT NULL,
    DATACOTACAO                    DATA NOT NULL,
    VALOR                          NUMERICO,
    CONSTRAINT PK_VLMOEDA PRIMARY KEY (CODMOEDA, DATACOTACAO)
);

/* work shifts */
CREATE TABLE TURNOS (
    CODTURNO                       VARCHAR2 NOT NULL,
    DESCRICAO                      VARCHAR30,
    HORAINICIO                     HORA,
    HORAFIM                        HORA,
    CONSTRAINT PK_TURNOS PRIMARY KEY (CODTURNO)
);

/* transfer reasons */
CREATE TABLE MOTIVOTRANSF (
    CODMOTIVO                      VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CONSTRAINT PK_MOTIVOTRANSF PRIMARY KEY (CODMOTIVO)
);

/* inventory difference causes */
CREATE TABLE CAUSINV (
    CODCAUSA                       VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CONSTRAINT PK_CAUSINV PRIMARY KEY (CODCAUSA)
);

/* tables exchanged with external systems */
CREATE TABLE TABINTE (
    CODINTE                        INTEIRO NOT NULL,
    TABELA                         VARCHAR20,
    DESCRICAO                      VARCHAR50,
    INTEGRA                        VARCHAR1,
    CONSTRAINT PK_TABINTE PRIMARY KEY (CODINTE)
);

/* tables kept out of external exchange */
CREATE TABLE TABNAOINTE (
    TABELA                         VARCHAR30 NOT NULL,
    MOTIVO                         VARCHAR100,
    CONSTRAINT PK_TABNAOINTE PRIMARY KEY (TABELA)
);

COMMIT;

/* ======================================================================
 * Cash and finance
 * ====================================================================== */

/* open cash launch period of each branch */
CREATE TABLE PERICXA (
    CODEMPRESA                     CHAR2 NOT NULL,
    DATAINI                        DATA,
    DATAFIM                        DATA,
    CONSTRAINT PK_PERICXA PRIMARY KEY (CODEMPRESA)
);

/* cash balances of a branch (SALDOINICIAL = S marks the opening balance) */
CREATE TABLE SALDOST (
    CODEMPRESA                     CHAR2 NOT NULL,
    DATASALDO                      DATA NOT NULL,
    SALDOINICIAL                   VARCHAR1,
    VALORSALDO                     NUMERICO,
    USUARIO                        VARCHAR10,
    DATAINCLUSAO                   DATA,
    CONSTRAINT PK_SALDOST PRIMARY KEY (CODEMPRESA, DATASALDO)
);

/* cash-register openings */
CREATE TABLE ABERTURACAIXA (
    CODEMPRESA                     CHAR2 NOT NULL,
    MAQUINA                        VARCHAR4 NOT NULL,
    DATAABERTURA                   DATA NOT NULL,
    USUARIO                        VARCHAR10,
    VALORABERTURA                  NUMERICO,
    DATAFECHAMENTO                 DATA,
    STATUS                         VARCHAR1,
    CONSTRAINT PK_ABERTURACAIXA PRIMARY KEY (CODEMPRESA, MAQUINA, DATAABERTURA)
);

/* cash movements */
CREATE TABLE MOVIMEN (
    CODEMPRESA                     CHAR2 NOT NULL,
    DATAMOV                        DATA NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    TIPO                           VARCHAR1,
    VALOR                          NUMERICO,
    HISTORICO                      VARCHAR100,
    CODFORMA                       VARCHAR4,
    USUARIO                        VARCHAR10,
    MAQUINA                        VARCHAR4,
    CONSTRAINT PK_MOVIMEN PRIMARY KEY (CODEMPRESA, DATAMOV, SEQUENCIA)
);

/* cash withdrawals and supplies */
CREATE TABLE SANGRIA (
    CODEMPRESA                     CHAR2 NOT NULL,
    MAQUINA                        VARCHAR4 NOT NULL,
    DATAHORA                       DATA NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    TIPO                           VARCHAR1,
    VALOR                          NUMERICO,
    MOTIVO                         VARCHAR100,
    USUARIO                        VARCHAR10,
    CONSTRAINT PK_SANGRIA PRIMARY KEY (CODEMPRESA, MAQUINA, DATAHORA, SEQUENCIA)
);

/* cash closing header */
CREATE TABLE FECHACXAC (
    CODEMPRESA                     CHAR2 NOT NULL,
    MAQUINA                        VARCHAR4 NOT NULL,
    DATAFECHAMENTO                 DATA NOT NULL,
    USUARIO                        VARCHAR10,
    TOTALDINHEIRO                  NUMERICO,
    TOTALCARTAO                    NUMERICO,
    TOTALCHEQUE                    NUMERICO,
    DIFERENCA                      NUMERICO,
    CONSTRAINT PK_FECHACXAC PRIMARY KEY (CODEMPRESA, MAQUINA, DATAFECHAMENTO)
);

/* cash closing per payment form */
CREATE TABLE FECHACXAI (
    CODEMPRESA                     CHAR2 NOT NULL,
    MAQUINA                        VARCHAR4 NOT NULL,
    DATAFECHAMENTO                 DATA NOT NULL,
    CODFORMA                       VARCHAR4 NOT NULL,
    VALORSISTEMA                   NUMERICO,
    VALORINFORMADO                 NUMERICO,
    CONSTRAINT PK_FECHACXAI PRIMARY KEY (CODEMPRESA, MAQUINA, DATAFECHAMENTO, CODFORMA)
);

/* receivable documents */
CREATE TABLE DOCUREC (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMDOC                         CHAR10 NOT NULL,
    PARCELA                        VARCHAR3 NOT NULL,
    CODCLIENTE                     CHAR8,
    CODTIPODOC                     VARCHAR4,
    DATAEMISSAO                    DATA,
    DATAVENCTO                     DATA,
    VALORDOC                       NUMERICO,
    SALDO                          NUMERICO,
    DATAULTPAGTO                   DATA,
    STATUS                         VARCHAR1,
    CODVENDEDOR                    VARCHAR4,
    CODCARTEIRA                    VARCHAR4,
    CODTVENDA                      CHAR4,
    NUMORD                         CHAR12,
    NOSSONUMERO                    VARCHAR20,
    HISTORICO                      VARCHAR100,
    USUARIO                        VARCHAR10,
    DATAINCLUSAO                   DATA,
    CONSTRAINT PK_DOCUREC PRIMARY KEY (CODEMPRESA, NUMDOC, PARCELA)
);

/* movements of receivable documents */
CREATE TABLE MOVIREC (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMDOC                         CHAR10 NOT NULL,
    PARCELA                        VARCHAR3 NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    DATAMOV                        DATA,
    TIPOMOV                        VARCHAR2,
    VALOR                          NUMERICO,
    JUROS                          NUMERICO,
    DESCONTO                       NUMERICO,
    CODCONTA                       VARCHAR10,
    CODFORMA                       VARCHAR4,
    USUARIO                        VARCHAR10,
    HISTORICO                      VARCHAR100,
    CONSTRAINT PK_MOVIREC PRIMARY KEY (CODEMPRESA, NUMDOC, PARCELA, SEQUENCIA)
);

/* interest computed on receivables */
CREATE TABLE JUROS_DOCUREC (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMDOC                         CHAR10 NOT NULL,
    PARCELA                        VARCHAR3 NOT NULL,
    DATACALCULO                    DATA NOT NULL,
    DIASATRASO                     INTEIRO,
    VALORJUROS                     NUMERICO,
    CONSTRAINT PK_JUROS_DOCUREC PRIMARY KEY (CODEMPRESA, NUMDOC, PARCELA, DATACALCULO)
);

/* payable documents */
CREATE TABLE DOCUPAG (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODFORNEC                      CHAR8 NOT NULL,
    NUMDOC                         CHAR10 NOT NULL,
    PARCELA                        VARCHAR3 NOT NULL,
    CODTIPODOC                     VARCHAR4,
    DATAEMISSAO                    DATA,
    DATAVENCTO                     DATA,
    VALORDOC                       NUMERICO,
    SALDO                          NUMERICO,
    STATUS                         VARCHAR1,
    CODPLANO                       VARCHAR20,
    CODCCUSTO                      VARCHAR10,
    HISTORICO                      VARCHAR100,
    USUARIO                        VARCHAR10,
    DATAINCLUSAO                   DATA,
    CONSTRAINT PK_DOCUPAG PRIMARY KEY (CODEMPRESA, CODFORNEC, NUMDOC, PARCELA)
);

/* movements of payable documents */
CREATE TABLE MOVIPAG (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODFORNEC                      CHAR8 NOT NULL,
    NUMDOC                         CHAR10 NOT NULL,
    PARCELA                        VARCHAR3 NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    DATAMOV                        DATA,
    TIPOMOV                        VARCHAR2,
    VALOR                          NUMERICO,
    JUROS                          NUMERICO,
    DESCONTO                       NUMERICO,
    CODCONTA                       VARCHAR10,
    NUMCHEQUE                      VARCHAR10,
    USUARIO                        VARCHAR10,
    CONSTRAINT PK_MOVIPAG PRIMARY KEY (CODEMPRESA, CODFORNEC, NUMDOC, PARCELA, SEQUENCIA)
);

/* cost-centre split of payables */
CREATE TABLE RATDOCUPAG (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODFORNEC                      CHAR8 NOT NULL,
    NUMDOC                         CHAR10 NOT NULL,
    PARCELA                        VARCHAR3 NOT NULL,
    CODCCUSTO                      VARCHAR10 NOT NULL,
    PERCENTUAL                     NUMERICO,
    VALOR                          NUMERICO,
    CONSTRAINT PK_RATDOCUPAG PRIMARY KEY (CODEMPRESA, CODFORNEC, NUMDOC, PARCELA, CODCCUSTO)
);

/* bank movements */
CREATE TABLE MOVIBAN (
    IDMOVIBAN                      INTEIRO NOT NULL,
    CODCONTA                       VARCHAR10,
    CODEMPRESA                     CHAR2,
    DATAMOV                        DATA,
    TIPOLANC                       VARCHAR1,
    VALOR                          NUMERICO,
    HISTORICO                      VARCHAR100,
    NUMDOC                         VARCHAR15,
    CONCILIADO                     VARCHAR1,
    ORIGEM                         VARCHAR3,
    USUARIO                        VARCHAR10,
    CONSTRAINT PK_MOVIBAN PRIMARY KEY (IDMOVIBAN)
);

/* cheques issued */
CREATE TABLE CHEMITI (
    CODCONTA                       VARCHAR10 NOT NULL,
    NUMCHEQUE                      VARCHAR10 NOT NULL,
    DATAEMISSAO                    DATA,
    DATABOMPARA                    DATA,
    VALOR                          NUMERICO,
    NOMINAL                        VARCHAR60,
    STATUS                         VARCHAR1,
    CONSTRAINT PK_CHEMITI PRIMARY KEY (CODCONTA, NUMCHEQUE)
);

/* third-party cheques received */
CREATE TABLE CHQTERC (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODBANCO                       CHAR3 NOT NULL,
    CODAGENCIA                     VARCHAR6 NOT NULL,
    NUMCONTA                       VARCHAR15 NOT NULL,
    NUMCHEQUE                      VARCHAR10 NOT NULL,
    CODCLIENTE                     CHAR8,
    EMITENTE                       VARCHAR60,
    CPFCNPJ                        VARCHAR20,
    VALOR                          NUMERICO,
    DATABOMPARA                    DATA,
    STATUS                         VARCHAR1,
    CONSTRAINT PK_CHQTERC PRIMARY KEY (CODEMPRESA, CODBANCO, CODAGENCIA, NUMCONTA, NUMCHEQUE)
);

/* bank bordereaux */
CREATE TABLE BORDERO (
    NUMBORDERO                     INTEIRO NOT NULL,
    CODEMPRESA                     CHAR2,
    DATABORDERO                    DATA,
    CODCONTA                       VARCHAR10,
    TOTAL                          NUMERICO,
    CONSTRAINT PK_BORDERO PRIMARY KEY (NUMBORDERO)
);

/* customer credits */
CREATE TABLE CREDITOS (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODCLIENTE                     CHAR8 NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    DATACREDITO                    DATA,
    VALOR                          NUMERICO,
    SALDO                          NUMERICO,
    ORIGEM                         VARCHAR30,
    CONSTRAINT PK_CREDITOS PRIMARY KEY (CODEMPRESA, CODCLIENTE, SEQUENCIA)
);

/* cash-flow forecast */
CREATE TABLE FLUXOCX (
    CODEMPRESA                     CHAR2 NOT NULL,
    DATAFLUXO                      DATA NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    DESCRICAO                      VARCHAR60,
    VALOR                          NUMERICO,
    TIPO                           VARCHAR1,
    CONSTRAINT PK_FLUXOCX PRIMARY KEY (CODEMPRESA, DATAFLUXO, SEQUENCIA)
);

/* accounting entries */
CREATE TABLE LANCCTB (
    CODEMPRESA                     CHAR2 NOT NULL,
    LOTE                           INTEIRO NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    DATALANC                       DATA,
    CONTADEB                       VARCHAR20,
    CONTACRED                      VARCHAR20,
    VALOR                          NUMERICO,
    CODHIST                        VARCHAR4,
    HISTORICO                      VARCHAR250,
    CONSTRAINT PK_LANCCTB PRIMARY KEY (CODEMPRESA, LOTE, SEQUENCIA)
);

/* accounting entries being typed; no key */
CREATE TABLE LANTEMP (
    USUARIO                        VARCHAR10,
    DATALANC                       DATA,
    CONTADEB                       VARCHAR20,
    CONTACRED                      VARCHAR20,
    VALOR                          NUMERICO,
    HISTORICO                      VARCHAR250
);

COMMIT;

/* ======================================================================
 * Stock
 * ====================================================================== */

/* stock movements */
CREATE TABLE MVGERAL (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODIGOAGENTE                   CHAR8 NOT NULL,
    DOCUMENTO                      CHAR10 NOT NULL,
    TIPOMOV                        VARCHAR2 NOT NULL,
    CODPROD                        CHAR8 NOT NULL,
    CODGRADE                       GRADE NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    DATAMOV                        DATA,
    QUANTIDADE                     NUMERICO,
    PRECOUNITARIO                  NUMERICO,
    CUSTOUNITARIO                  NUMERICO,
    TOTAL                          NUMERICO,
    CODOPERC                       VARCHAR4,
    NUMORD                         CHAR12,
    SERIENF                        VARCHAR3,
    TURNO                          VARCHAR2,
    MAQUINA                        VARCHAR4,
    USUARIO                        VARCHAR10,
    DATAINCLUSAO                   DATA,
    ESTORNADO                      VARCHAR1,
    OBSERVACAO                     VARCHAR100,
    CONSTRAINT PK_MVGERAL PRIMARY KEY (CODEMPRESA, CODIGOAGENTE, DOCUMENTO, TIPOMOV, CODPROD, CODGRADE, SEQUENCIA)
);

/* stock balance per branch, product and grid (kept by the MVGERAL triggers) */
CREATE TABLE SALDOESTOQUE (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODPROD                        CHAR8 NOT NULL,
    CODGRADE                       GRADE NOT NULL,
    QUANTIDADE                     NUMERICO,
    DATAULTENTRADA                 DATA,
    DATAULTSAIDA                   DATA,
    CONSTRAINT PK_SALDOESTOQUE PRIMARY KEY (CODEMPRESA, CODPROD, CODGRADE)
);

/* stock movements imported from files, not yet processed; no key */
CREATE TABLE NMVGERAL (
    CODEMPRESA                     CHAR2,
    DOCUMENTO                      CHAR10,
    CODPROD                        CHAR8,
    CODGRADE                       GRADE,
    QUANTIDADE                     NUMERICO,
    DATAIMPORTACAO                 DATA,
    PROCESSADO                     VARCHAR1
);

/* serial numbers moved by stock movements */
CREATE TABLE CONTSER (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODPROD                        CHAR8 NOT NULL,
    NUMSERIE                       VARCHAR30 NOT NULL,
    DOCUMENTO                      CHAR10 NOT NULL,
    TIPOMOV                        VARCHAR2 NOT NULL,
    CODIGOAGENTE                   CHAR8,
    DATAMOV                        DATA,
    STATUS                         VARCHAR1,
    CONSTRAINT PK_CONTSER PRIMARY KEY (CODEMPRESA, CODPROD, NUMSERIE, DOCUMENTO, TIPOMOV)
);

/* blocked serial numbers */
CREATE TABLE SERIALBLOQ (
    CODPROD                        CHAR8 NOT NULL,
    NUMSERIE                       VARCHAR30 NOT NULL,
    MOTIVO                         VARCHAR100,
    DATABLOQUEIO                   DATA,
    CONSTRAINT PK_SERIALBLOQ PRIMARY KEY (CODPROD, NUMSERIE)
);

/* stock transfers between branches, one row per product and grid */
CREATE TABLE TRANSFESTOQUE (
    DATATRANSFERENCIA              DATA NOT NULL,
    DOCUMENTO                      CHAR10 NOT NULL,
    EMPRESAORIGEM                  CHAR2 NOT NULL,
    EMPRESADESTINO                 CHAR2 NOT NULL,
    CODPROD                        CHAR8 NOT NULL,
    CODGRADE                       GRADE NOT NULL,
    QUANTIDADE                     NUMERICO,
    CUSTOUNITARIO                  NUMERICO,
    CODMOTIVO                      VARCHAR4,
    STATUS                         VARCHAR1,
    USUARIO                        VARCHAR10,
    DATAINCLUSAO                   DATA,
    CONSTRAINT PK_TRANSFESTOQUE PRIMARY KEY (DATATRANSFERENCIA, DOCUMENTO, EMPRESAORIGEM, EMPRESADESTINO, CODPROD, CODGRADE)
);

/* stock transfers (newer layout), header */
CREATE TABLE TRANSF_ESTOQUE (
    ID_TRANSF_ESTOQUE              INTEIRO NOT NULL,
    CODEMPRESA_ORIGEM              CHAR2 NOT NULL,
    CODEMPRESA_DESTINO             CHAR2 NOT NULL,
    DATA_TRANSFERENCIA             DATA,
    DATA_RECEBIMENTO               DATA,
    CODMOTIVO                      VARCHAR4,
    STATUS                         VARCHAR1,
    USUARIO                        VARCHAR10,
    OBSERVACAO                     VARCHAR250,
    CONSTRAINT PK_TRANSF_ESTOQUE PRIMARY KEY (ID_TRANSF_ESTOQUE, CODEMPRESA_ORIGEM, CODEMPRESA_DESTINO)
);

/* stock transfers (newer layout), items */
CREATE TABLE TRANSF_ESTOQUE_ITENS (
    ID_TRANSF_ESTOQUE              INTEIRO NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    CODPROD                        CHAR8,
    CODGRADE                       GRADE,
    QUANTIDADE                     NUMERICO,
    CUSTOUNITARIO                  NUMERICO,
    CONSTRAINT PK_TRANSF_ESTOQUE_ITENS PRIMARY KEY (ID_TRANSF_ESTOQUE, SEQUENCIA)
);

/* inventory counts */
CREATE TABLE INVENTA (
    CODEMPRESA                     CHAR2 NOT NULL,
    DATAINVENTARIO                 DATA NOT NULL,
    CODPROD                        CHAR8 NOT NULL,
    CODGRADE                       GRADE NOT NULL,
    QTDESISTEMA                    NUMERICO,
    QTDECONTADA                    NUMERICO,
    CODCAUSA                       VARCHAR4,
    USUARIO                        VARCHAR10,
    CONSTRAINT PK_INVENTA PRIMARY KEY (CODEMPRESA, DATAINVENTARIO, CODPROD, CODGRADE)
);

/* product lots */
CREATE TABLE LOTES (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODPROD                        CHAR8 NOT NULL,
    LOTE                           VARCHAR20 NOT NULL,
    DATAFABRICACAO                 DATA,
    DATAVALIDADE                   DATA,
    QUANTIDADE                     NUMERICO,
    CONSTRAINT PK_LOTES PRIMARY KEY (CODEMPRESA, CODPROD, LOTE)
);

/* lot movements */
CREATE TABLE MVLOTES (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODPROD                        CHAR8 NOT NULL,
    LOTE                           VARCHAR20 NOT NULL,
    DOCUMENTO                      CHAR10 NOT NULL,
    TIPOMOV                        VARCHAR2 NOT NULL,
    QUANTIDADE                     NUMERICO,
    DATAMOV                        DATA,
    CONSTRAINT PK_MVLOTES PRIMARY KEY (CODEMPRESA, CODPROD, LOTE, DOCUMENTO, TIPOMOV)
);

/* stock reservations */
CREATE TABLE RESERVAPROD (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODPROD                        CHAR8 NOT NULL,
    CODGRADE                       GRADE NOT NULL,
    DOCUMENTO                      CHAR10 NOT NULL,
    QUANTIDADE                     NUMERICO,
    DATARESERVA                    DATA,
    DATAVALIDADE                   DATA,
    USUARIO                        VARCHAR10,
    CONSTRAINT PK_RESERVAPROD PRIMARY KEY (CODEMPRESA, CODPROD, CODGRADE, DOCUMENTO)
);

/* managerial costs */
CREATE TABLE CUSTOGERENCIAL (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODPROD                        CHAR8 NOT NULL,
    DATACUSTO                      DATA NOT NULL,
    CUSTOMEDIO                     NUMERICO,
    CUSTOULTCOMPRA                 NUMERICO,
    CUSTOREPOSICAO                 NUMERICO,
    CONSTRAINT PK_CUSTOGERENCIAL PRIMARY KEY (CODEMPRESA, CODPROD, DATACUSTO)
);

/* consignments */
CREATE TABLE CONSIGNACAO (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMCONSIG                      INTEIRO NOT NULL,
    CODCLIENTE                     CHAR8,
    DATACONSIG                     DATA,
    STATUS                         VARCHAR1,
    TOTAL                          NUMERICO,
    CONSTRAINT PK_CONSIGNACAO PRIMARY KEY (CODEMPRESA, NUMCONSIG)
);

/* consignment items */
CREATE TABLE MVCONSIGNACAO (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMCONSIG                      INTEIRO NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    CODPROD                        CHAR8,
    CODGRADE                       GRADE,
    QUANTIDADE                     NUMERICO,
    QTDEDEVOLVIDA                  NUMERICO,
    PRECO                          NUMERICO,
    CONSTRAINT PK_MVCONSIGNACAO PRIMARY KEY (CODEMPRESA, NUMCONSIG, SEQUENCIA)
);

/* production orders */
CREATE TABLE PRODUCAO (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMORDEM                       VARCHAR12 NOT NULL,
    CODPROD                        CHAR8,
    QUANTIDADE                     NUMERICO,
    DATAINICIO                     DATA,
    DATAFIM                        DATA,
    STATUS                         VARCHAR1,
    CONSTRAINT PK_PRODUCAO PRIMARY KEY (CODEMPRESA, NUMORDEM)
);

COMMIT;

/* ======================================================================
 * Orders and quotations
 * ====================================================================== */

/* order states */
CREATE TABLE STATUSPEDIDO (
    CODSTATUS                      VARCHAR2 NOT NULL,
    DESCRICAO                      VARCHAR40,
    COR                            INTEIRO,
    CONSTRAINT PK_STATUSPEDIDO PRIMARY KEY (CODSTATUS)
);

/* orders, header */
CREATE TABLE PEDIDOC (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMORD                         CHAR12 NOT NULL,
    CODCLIENTE                     CHAR8 NOT NULL,
    DATAPEDIDO                     DATA,
    DATAENTREGA                    DATA,
    CODVENDEDOR                    VARCHAR4,
    CODCONDPAG                     VARCHAR4,
    CODTVENDA                      CHAR4,
    CODOPERC                       VARCHAR4,
    CODTRANSP                      VARCHAR6,
    STATUS                         VARCHAR1,
    TOTALPRODUTOS                  NUMERICO,
    DESCONTO                       NUMERICO,
    ACRESCIMO                      NUMERICO,
    FRETE                          NUMERICO,
    TOTALPEDIDO                    NUMERICO,
    USUARIO                        VARCHAR10,
    MAQUINA                        VARCHAR4,
    DATAALTERACAO                  DATA,
    OBSERVACAO                     BLOB50,
    CONSTRAINT PK_PEDIDOC PRIMARY KEY (CODEMPRESA, NUMORD, CODCLIENTE)
);

/* orders, items */
CREATE TABLE PEDIDOI (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMORD                         CHAR12 NOT NULL,
    CODCLIENTE                     CHAR8 NOT NULL,
    ITEM                           INTEIRO NOT NULL,
    CODPROD                        CHAR8,
    CODGRADE                       GRADE,
    UNIDADE                        VARCHAR4,
    QUANTIDADE                     NUMERICO,
    PRECOUNITARIO                  NUMERICO,
    DESCONTO                       NUMERICO,
    TOTALITEM                      NUMERICO,
    CFOP                           VARCHAR5,
    CODVENDEDOR                    VARCHAR4,
    STATUS                         VARCHAR1,
    CONSTRAINT PK_PEDIDOI PRIMARY KEY (CODEMPRESA, NUMORD, CODCLIENTE, ITEM)
);

/* orders, header complement (delivery data) */
CREATE TABLE PEDIDOCCOMPL (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMORD                         CHAR12 NOT NULL,
    CODCLIENTE                     CHAR8 NOT NULL,
    ENDERECOENT                    VARCHAR60,
    BAIRROENT                      VARCHAR30,
    CODCIDADEENT                   VARCHAR6,
    CEPENT                         VARCHAR10,
    PONTOREFERENCIA                VARCHAR100,
    CONTATO                        VARCHAR40,
    TELEFONECONTATO                VARCHAR20,
    PREVISAOENTREGA                DATA,
    NUMPEDIDOCLIENTE               VARCHAR20,
    CONSTRAINT PK_PEDIDOCCOMPL PRIMARY KEY (CODEMPRESA, NUMORD, CODCLIENTE)
);

/* orders, item complement */
CREATE TABLE PEDIDOICOMPL (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMORD                         CHAR12 NOT NULL,
    CODCLIENTE                     CHAR8 NOT NULL,
    ITEM                           INTEIRO NOT NULL,
    DESCRICAOCOMPL                 VARCHAR250,
    NUMSERIE                       VARCHAR30,
    LOTE                           VARCHAR20,
    MONTAGEM                       VARCHAR1,
    PRAZOENTREGA                   INTEIRO,
    CONSTRAINT PK_PEDIDOICOMPL PRIMARY KEY (CODEMPRESA, NUMORD, CODCLIENTE, ITEM)
);

/* returned order items */
CREATE TABLE PEDIDOIDEVOLUCAO (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMORD                         CHAR12 NOT NULL,
    CODCLIENTE                     CHAR8 NOT NULL,
    ITEM                           INTEIRO NOT NULL,
    SEQDEVOLUCAO                   INTEIRO NOT NULL,
    QUANTIDADE                     NUMERICO,
    DATADEVOLUCAO                  DATA,
    MOTIVO                         VARCHAR100,
    USUARIO                        VARCHAR10,
    CONSTRAINT PK_PEDIDOIDEVOLUCAO PRIMARY KEY (CODEMPRESA, NUMORD, CODCLIENTE, ITEM, SEQDEVOLUCAO)
);

/* order releases */
CREATE TABLE LIBERAPEDIDO (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMORD                         CHAR12 NOT NULL,
    CODCLIENTE                     CHAR8 NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    USUARIOLIBEROU                 VARCHAR10,
    DATALIBERACAO                  DATA,
    MOTIVO                         VARCHAR100,
    CONSTRAINT PK_LIBERAPEDIDO PRIMARY KEY (CODEMPRESA, NUMORD, CODCLIENTE, SEQUENCIA)
);

/* card payments of an order */
CREATE TABLE ENCCARTAO (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMORD                         CHAR12 NOT NULL,
    CODCLIENTE                     CHAR8 NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    CODTVENDA                      CHAR4,
    VALOR                          NUMERICO,
    PARCELAS                       INTEIRO,
    NSU                            VARCHAR20,
    AUTORIZACAO                    VARCHAR20,
    BANDEIRA                       VARCHAR20,
    CONSTRAINT PK_ENCCARTAO PRIMARY KEY (CODEMPRESA, NUMORD, CODCLIENTE, SEQUENCIA)
);

/* parcel tracking of orders */
CREATE TABLE RASTREAMENTO (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMORD                         VARCHAR20 NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    CODRASTREIO                    VARCHAR30,
    TRANSPORTADORA                 VARCHAR40,
    DATAPOSTAGEM                   DATA,
    STATUS                         VARCHAR1,
    CONSTRAINT PK_RASTREAMENTO PRIMARY KEY (CODEMPRESA, NUMORD, SEQUENCIA)
);

/* point-of-sale sales */
CREATE TABLE VENDPDV (
    CODEMPRESA                     CHAR2 NOT NULL,
    MAQUINA                        VARCHAR4 NOT NULL,
    NUMCUPOM                       INTEIRO NOT NULL,
    ITEM                           INTEIRO NOT NULL,
    NUMORDPDV                      VARCHAR10,
    CODPROD                        CHAR8,
    CODGRADE                       GRADE,
    QUANTIDADE                     NUMERICO,
    PRECO                          NUMERICO,
    TOTAL                          NUMERICO,
    DATAVENDA                      DATA,
    CANCELADO                      VARCHAR1,
    CONSTRAINT PK_VENDPDV PRIMARY KEY (CODEMPRESA, MAQUINA, NUMCUPOM, ITEM)
);

/* quotations, header */
CREATE TABLE ORCCABE (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMORC                         INTEIRO NOT NULL,
    NUMORDORC                      CHAR10,
    CODCLIENTE                     CHAR8,
    DATAORC                        DATA,
    VALIDADE                       DATA,
    CODVENDEDOR                    VARCHAR4,
    TOTAL                          NUMERICO,
    STATUS                         VARCHAR1,
    NUMORD                         CHAR12,
    CONSTRAINT PK_ORCCABE PRIMARY KEY (CODEMPRESA, NUMORC)
);

/* quotations, items */
CREATE TABLE ORCITEM (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMORC                         INTEIRO NOT NULL,
    ITEM                           INTEIRO NOT NULL,
    CODPROD                        CHAR8,
    CODGRADE                       GRADE,
    QUANTIDADE                     NUMERICO,
    PRECO                          NUMERICO,
    DESCONTO                       NUMERICO,
    TOTAL                          NUMERICO,
    CONSTRAINT PK_ORCITEM PRIMARY KEY (CODEMPRESA, NUMORC, ITEM)
);

COMMIT;

/* ======================================================================
 * Purchasing
 * ====================================================================== */

/* purchase orders, header */
CREATE TABLE OCCABEC (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMOC                          INTEIRO NOT NULL,
    CODFORNEC                      CHAR8,
    DATAOC                         DATA,
    DATAPREVISTA                   DATA,
    CODCOMPRADOR                   VARCHAR4,
    CODCONDPAG                     VARCHAR4,
    STATUS                         VARCHAR1,
    TOTAL                          NUMERICO,
    NUMORDCOMPRA                   VARCHAR15,
    OBSERVACAO                     VARCHAR250,
    CONSTRAINT PK_OCCABEC PRIMARY KEY (CODEMPRESA, NUMOC)
);

/* purchase orders, items */
CREATE TABLE OCITENS (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMOC                          INTEIRO NOT NULL,
    CODPROD                        CHAR8 NOT NULL,
    CODGRADE                       GRADE NOT NULL,
    QUANTIDADE                     NUMERICO,
    QTDERECEBIDA                   NUMERICO,
    PRECO                          NUMERICO,
    IPI                            NUMERICO,
    TOTAL                          NUMERICO,
    DATAPREVISTA                   DATA,
    CONSTRAINT PK_OCITENS PRIMARY KEY (CODEMPRESA, NUMOC, CODPROD, CODGRADE)
);

/* price inquiries, header */
CREATE TABLE COTACAOC (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMCOTACAO                     INTEIRO NOT NULL,
    DATACOTACAO                    DATA,
    STATUS                         VARCHAR1,
    USUARIO                        VARCHAR10,
    CONSTRAINT PK_COTACAOC PRIMARY KEY (CODEMPRESA, NUMCOTACAO)
);

/* price inquiries, answers */
CREATE TABLE COTACAOI (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMCOTACAO                     INTEIRO NOT NULL,
    CODFORNEC                      CHAR8 NOT NULL,
    CODPROD                        CHAR8 NOT NULL,
    QUANTIDADE                     NUMERICO,
    PRECO                          NUMERICO,
    PRAZOENTREGA                   INTEIRO,
    CONSTRAINT PK_COTACAOI PRIMARY KEY (CODEMPRESA, NUMCOTACAO, CODFORNEC, CODPROD)
);

COMMIT;

/* ======================================================================
 * Fiscal documents
 * ====================================================================== */

/* invoice numbering */
CREATE TABLE NUMERNF (
    CODEMPRESA                     CHAR2 NOT NULL,
    SERIE                          VARCHAR3 NOT NULL,
    MODELO                         VARCHAR2 NOT NULL,
    ULTIMONUMERO                   INTEIRO,
    CONSTRAINT PK_NUMERNF PRIMARY KEY (CODEMPRESA, SERIE, MODELO)
);

/* outgoing invoices, header */
CREATE TABLE NFSAIDC (
    CODEMPRESA                     CHAR2 NOT NULL,
    SERIE                          VARCHAR3 NOT NULL,
    NUMNF                          INTEIRO NOT NULL,
    MODELO                         VARCHAR2,
    CODCLIENTE                     CHAR8,
    DATAEMISSAO                    DATA,
    DATASAIDA                      DATA,
    CFOP                           VARCHAR5,
    CODOPERC                       VARCHAR4,
    CHAVENFE                       VARCHAR50,
    PROTOCOLO                      VARCHAR20,
    STATUS                         VARCHAR1,
    TOTALPRODUTOS                  NUMERICO,
    BASEICMS                       NUMERICO,
    VALORICMS                      NUMERICO,
    TOTALNF                        NUMERICO,
    NUMORD                         CHAR12,
    XML                            BLOB50,
    CONSTRAINT PK_NFSAIDC PRIMARY KEY (CODEMPRESA, SERIE, NUMNF)
);

/* outgoing invoices, items */
CREATE TABLE NFSAIDI (
    CODEMPRESA                     CHAR2 NOT NULL,
    SERIE                          VARCHAR3 NOT NULL,
    NUMNF                          INTEIRO NOT NULL,
    ITEM                           INTEIRO NOT NULL,
    CODPROD                        CHAR8,
    CODGRADE                       GRADE,
    QUANTIDADE                     NUMERICO,
    PRECO                          NUMERICO,
    TOTAL                          NUMERICO,
    CFOP                           VARCHAR5,
    CST                            VARCHAR3,
    NCM                            VARCHAR10,
    ALIQICMS                       NUMERICO,
    VALORICMS                      NUMERICO,
    CONSTRAINT PK_NFSAIDI PRIMARY KEY (CODEMPRESA, SERIE, NUMNF, ITEM)
);

/* incoming invoices, header */
CREATE TABLE NFENTRC (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODFORNEC                      CHAR8 NOT NULL,
    SERIE                          VARCHAR3 NOT NULL,
    NUMNF                          INTEIRO NOT NULL,
    DATAEMISSAO                    DATA,
    DATAENTRADA                    DATA,
    CFOP                           VARCHAR5,
    TOTALNF                        NUMERICO,
    CHAVENFE                       VARCHAR50,
    NUMOC                          INTEIRO,
    CONSTRAINT PK_NFENTRC PRIMARY KEY (CODEMPRESA, CODFORNEC, SERIE, NUMNF)
);

/* incoming invoices, items */
CREATE TABLE NFENTRI (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODFORNEC                      CHAR8 NOT NULL,
    SERIE                          VARCHAR3 NOT NULL,
    NUMNF                          INTEIRO NOT NULL,
    ITEM                           INTEIRO NOT NULL,
    CODPROD                        CHAR8,
    CODGRADE                       GRADE,
    QUANTIDADE                     NUMERICO,
    CUSTO                          NUMERICO,
    TOTAL                          NUMERICO,
    CFOP                           VARCHAR5,
    CST                            VARCHAR3,
    ALIQICMS                       NUMERICO,
    CONSTRAINT PK_NFENTRI PRIMARY KEY (CODEMPRESA, CODFORNEC, SERIE, NUMNF, ITEM)
);

/* transport data of an invoice */
CREATE TABLE TRANSPNF (
    CODEMPRESA                     CHAR2 NOT NULL,
    SERIE                          VARCHAR3 NOT NULL,
    NUMNF                          INTEIRO NOT NULL,
    CODTRANSP                      VARCHAR6,
    PLACA                          VARCHAR8,
    UFPLACA                        CHAR2,
    QTDEVOLUMES                    INTEIRO,
    ESPECIE                        VARCHAR20,
    PESOBRUTO                      NUMERICO,
    PESOLIQUIDO                    NUMERICO,
    MODALIDADEFRETE                VARCHAR1,
    CONSTRAINT PK_TRANSPNF PRIMARY KEY (CODEMPRESA, SERIE, NUMNF)
);

/* voided invoice number ranges */
CREATE TABLE INUTILIZACAONFE (
    CODEMPRESA                     CHAR2 NOT NULL,
    SERIE                          VARCHAR3 NOT NULL,
    NUMINICIAL                     INTEIRO NOT NULL,
    NUMFINAL                       INTEIRO NOT NULL,
    JUSTIFICATIVA                  VARCHAR250,
    PROTOCOLO                      VARCHAR20,
    DATAINUTILIZACAO               DATA,
    CONSTRAINT PK_INUTILIZACAONFE PRIMARY KEY (CODEMPRESA, SERIE, NUMINICIAL, NUMFINAL)
);

COMMIT;

/* ======================================================================
 * Point of sale and fiscal printers
 * ====================================================================== */

/* fiscal printers */
CREATE TABLE ECFGERAL (
    CODEMPRESA                     CHAR2 NOT NULL,
    MAQUINA                        VARCHAR4 NOT NULL,
    NUMSERIEECF                    VARCHAR30,
    MARCA                          VARCHAR20,
    MODELO                         VARCHAR30,
    ATIVO                          VARCHAR1,
    CONSTRAINT PK_ECFGERAL PRIMARY KEY (CODEMPRESA, MAQUINA)
);

/* daily fiscal printer reports */
CREATE TABLE REDUCOESZ (
    CODEMPRESA                     CHAR2 NOT NULL,
    MAQUINA                        VARCHAR4 NOT NULL,
    DATAMOV                        DATA NOT NULL,
    CRZ                            INTEIRO NOT NULL,
    COO                            INTEIRO,
    GTINICIAL                      NUMERICO,
    GTFINAL                        NUMERICO,
    VENDABRUTA                     NUMERICO,
    CANCELAMENTOS                  NUMERICO,
    DESCONTOS                      NUMERICO,
    CONSTRAINT PK_REDUCOESZ PRIMARY KEY (CODEMPRESA, MAQUINA, DATAMOV, CRZ)
);

/* software house data printed on fiscal documents */
CREATE TABLE SOFTWAREHOUSE (
    CNPJ                           VARCHAR20 NOT NULL,
    RAZAOSOCIAL                    VARCHAR60,
    INSCEST                        VARCHAR20,
    INSCMUNICIPAL                  VARCHAR20,
    NOMEAPLICATIVO                 VARCHAR40,
    VERSAO                         VARCHAR20,
    MD5                            VARCHAR50,
    CONSTRAINT PK_SOFTWAREHOUSE PRIMARY KEY (CNPJ)
);

/* exchange queue with the fiscal printers */
CREATE TABLE INTEGECF (
    CODEMPRESA                     CHAR2 NOT NULL,
    MAQUINA                        VARCHAR4 NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    TABELA                         VARCHAR30,
    ACAO                           VARCHAR1,
    CHAVE                          VARCHAR250,
    DATAHORA                       DATA,
    PROCESSADO                     VARCHAR1,
    CONSTRAINT PK_INTEGECF PRIMARY KEY (CODEMPRESA, MAQUINA, SEQUENCIA)
);

/* older exchange log of the ERP */
CREATE TABLE MVINTEG (
    ORDEM                          INTEIRO NOT NULL,
    TABELA                         VARCHAR30,
    ACAO                           VARCHAR1,
    CHAVE                          VARCHAR250,
    DATAHORA                       DATA,
    CONSTRAINT PK_MVINTEG PRIMARY KEY (ORDEM)
);

COMMIT;

/* ======================================================================
 * Deliveries
 * ====================================================================== */

/* delivery states */
CREATE TABLE STATUSENTREGA (
    CODSTATUS                      VARCHAR2 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CONSTRAINT PK_STATUSENTREGA PRIMARY KEY (CODSTATUS)
);

/* reasons for failed deliveries */
CREATE TABLE MOTIVONAOENTREGA (
    CODMOTIVO                      VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CONSTRAINT PK_MOTIVONAOENTREGA PRIMARY KEY (CODMOTIVO)
);

/* deliveries, header */
CREATE TABLE ENTREGAC (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMENTREGA                     INTEIRO NOT NULL,
    NUMORD                         VARCHAR15,
    DATAENTREGA                    DATA,
    CODMOTORISTA                   VARCHAR4,
    PLACA                          VARCHAR8,
    CODROTA                        VARCHAR4,
    STATUS                         VARCHAR2,
    CONSTRAINT PK_ENTREGAC PRIMARY KEY (CODEMPRESA, NUMENTREGA)
);

/* deliveries, items */
CREATE TABLE ENTREGAI (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMENTREGA                     INTEIRO NOT NULL,
    ITEM                           INTEIRO NOT NULL,
    NUMORD                         VARCHAR15,
    CODCLIENTE                     CHAR8,
    CODPROD                        CHAR8,
    QUANTIDADE                     NUMERICO,
    STATUS                         VARCHAR2,
    CODMOTIVO                      VARCHAR4,
    CONSTRAINT PK_ENTREGAI PRIMARY KEY (CODEMPRESA, NUMENTREGA, ITEM)
);

COMMIT;

/* ======================================================================
 * Service orders
 * ====================================================================== */

/* service order states */
CREATE TABLE STATUSOS (
    CODSTATUS                      VARCHAR2 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CONSTRAINT PK_STATUSOS PRIMARY KEY (CODSTATUS)
);

/* services */
CREATE TABLE TIPOSERVICO (
    CODSERVICO                     VARCHAR6 NOT NULL,
    DESCRICAO                      VARCHAR60,
    PRECO                          NUMERICO,
    TEMPOPADRAO                    NUMERICO,
    CONSTRAINT PK_TIPOSERVICO PRIMARY KEY (CODSERVICO)
);

/* equipment brands */
CREATE TABLE OS_MARCA (
    CODMARCA                       VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CONSTRAINT PK_OS_MARCA PRIMARY KEY (CODMARCA)
);

/* equipment models */
CREATE TABLE OS_MODELO (
    CODMARCA                       VARCHAR4 NOT NULL,
    CODMODELO                      VARCHAR6 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CONSTRAINT PK_OS_MODELO PRIMARY KEY (CODMARCA, CODMODELO)
);

/* defects */
CREATE TABLE OS_DEFEITO (
    CODDEFEITO                     VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR60,
    CONSTRAINT PK_OS_DEFEITO PRIMARY KEY (CODDEFEITO)
);

/* service orders, header */
CREATE TABLE OS_CABEC (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMORDSERVICO                  CHAR20 NOT NULL,
    CODCLIENTE                     CHAR8,
    DATAABERTURA                   DATA,
    DATAPREVISAO                   DATA,
    DATAENCERRAMENTO               DATA,
    CODTECNICO                     VARCHAR4,
    CODMARCA                       VARCHAR4,
    CODMODELO                      VARCHAR6,
    NUMSERIE                       VARCHAR30,
    STATUS                         VARCHAR2,
    DEFEITORECLAMADO               VARCHAR250,
    LAUDO                          BLOB50,
    TOTALSERVICOS                  NUMERICO,
    TOTALPECAS                     NUMERICO,
    CONSTRAINT PK_OS_CABEC PRIMARY KEY (CODEMPRESA, NUMORDSERVICO)
);

/* service orders, items */
CREATE TABLE ITEMOS (
    CODEMPRESA                     CHAR2 NOT NULL,
    NUMORDSERVICO                  CHAR20 NOT NULL,
    ITEM                           INTEIRO NOT NULL,
    TIPO                           VARCHAR1,
    CODPROD                        CHAR8,
    CODSERVICO                     VARCHAR6,
    QUANTIDADE                     NUMERICO,
    PRECO                          NUMERICO,
    TOTAL                          NUMERICO,
    CONSTRAINT PK_ITEMOS PRIMARY KEY (CODEMPRESA, NUMORDSERVICO, ITEM)
);

COMMIT;

/* ======================================================================
 * Fuel station and hotel
 * ====================================================================== */

/* fuel tanks */
CREATE TABLE TANQUES (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODTANQUE                      VARCHAR4 NOT NULL,
    CODPROD                        CHAR8,
    CAPACIDADE                     NUMERICO,
    CONSTRAINT PK_TANQUES PRIMARY KEY (CODEMPRESA, CODTANQUE)
);

/* fuel pumps */
CREATE TABLE BOMBAS (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODBOMBA                       VARCHAR4 NOT NULL,
    CODTANQUE                      VARCHAR4,
    DESCRICAO                      VARCHAR30,
    CONSTRAINT PK_BOMBAS PRIMARY KEY (CODEMPRESA, CODBOMBA)
);

/* fuellings */
CREATE TABLE MVABAST (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODBOMBA                       VARCHAR4 NOT NULL,
    DATAHORA                       DATA NOT NULL,
    SEQUENCIA                      INTEIRO NOT NULL,
    LITROS                         NUMERICO,
    PRECO                          NUMERICO,
    TOTAL                          NUMERICO,
    ENCERRANTEINI                  NUMERICO,
    ENCERRANTEFIM                  NUMERICO,
    CONSTRAINT PK_MVABAST PRIMARY KEY (CODEMPRESA, CODBOMBA, DATAHORA, SEQUENCIA)
);

/* room types */
CREATE TABLE TIPOACOMODACAO (
    CODTIPO                        VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CONSTRAINT PK_TIPOACOMODACAO PRIMARY KEY (CODTIPO)
);

/* rooms */
CREATE TABLE ACOMODACOES (
    CODACOMODACAO                  VARCHAR6 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CODTIPO                        VARCHAR4,
    CAPACIDADE                     INTEIRO,
    DIARIA                         NUMERICO,
    STATUS                         VARCHAR1,
    CONSTRAINT PK_ACOMODACOES PRIMARY KEY (CODACOMODACAO)
);

/* guests */
CREATE TABLE HOSPEDES (
    CODHOSPEDE                     INTEIRO NOT NULL,
    NOME                           VARCHAR60,
    DOCUMENTO                      VARCHAR20,
    CODCLIENTE                     CHAR8,
    TELEFONE                       VARCHAR20,
    CONSTRAINT PK_HOSPEDES PRIMARY KEY (CODHOSPEDE)
);

/* room reservations */
CREATE TABLE RESERVAS (
    NUMRESERVA                     INTEIRO NOT NULL,
    CODHOSPEDE                     INTEIRO,
    CODACOMODACAO                  VARCHAR6,
    DATAENTRADA                    DATA,
    DATASAIDA                      DATA,
    STATUS                         VARCHAR1,
    CONSTRAINT PK_RESERVAS PRIMARY KEY (NUMRESERVA)
);

COMMIT;

/* ======================================================================
 * Other
 * ====================================================================== */

/* ERP control values; no key */
CREATE TABLE CONTROLE (
    NOMECONTROLE                   VARCHAR30,
    VALOR                          VARCHAR100,
    DATAHORA                       DATA
);

/* installation history; no key */
CREATE TABLE INSTALA (
    DATAINSTALACAO                 DATA,
    VERSAO                         VARCHAR20,
    MAQUINA                        VARCHAR30,
    USUARIO                        VARCHAR10
);

/* work table of reports; no key */
CREATE TABLE TABTEMP (
    USUARIO                        VARCHAR10,
    CHAVE                          VARCHAR50,
    CAMPO1                         VARCHAR100,
    CAMPO2                         VARCHAR100,
    VALOR1                         NUMERICO,
    VALOR2                         NUMERICO
);

/* ABC curve of products */
CREATE TABLE CURVAABC (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODPROD                        CHAR8 NOT NULL,
    PERIODO                        VARCHAR6 NOT NULL,
    CLASSE                         VARCHAR1,
    VALORVENDIDO                   NUMERICO,
    PERCENTUAL                     NUMERICO,
    CONSTRAINT PK_CURVAABC PRIMARY KEY (CODEMPRESA, CODPROD, PERIODO)
);

/* commission balances */
CREATE TABLE SALDOCOMISSAO (
    CODEMPRESA                     CHAR2 NOT NULL,
    CODVENDEDOR                    VARCHAR4 NOT NULL,
    PERIODO                        VARCHAR6 NOT NULL,
    VALORVENDAS                    NUMERICO,
    VALORCOMISSAO                  NUMERICO,
    PAGO                           VARCHAR1,
    CONSTRAINT PK_SALDOCOMISSAO PRIMARY KEY (CODEMPRESA, CODVENDEDOR, PERIODO)
);

/* company departments */
CREATE TABLE SETOR (
    CODSETOR                       VARCHAR4 NOT NULL,
    DESCRICAO                      VARCHAR40,
    CONSTRAINT PK_SETOR PRIMARY KEY (CODSETOR)
);

/* message templates */
CREATE TABLE MODELOMENSAGEM (
    CODMODELO                      INTEIRO NOT NULL,
    DESCRICAO                      VARCHAR40,
    ASSUNTO                        VARCHAR100,
    TEXTO                          BLOB50,
    CONSTRAINT PK_MODELOMENSAGEM PRIMARY KEY (CODMODELO)
);

/* report generator: queries */
CREATE TABLE GREL_QUERY (
    IDQUERY                        INTEIRO NOT NULL,
    NOME                           VARCHAR60,
    SQLTEXTO                       BLOB50,
    USUARIO                        VARCHAR10,
    CONSTRAINT PK_GREL_QUERY PRIMARY KEY (IDQUERY)
);

/* report generator: fields of a query */
CREATE TABLE GREL_CAMPOS (
    IDQUERY                        INTEIRO NOT NULL,
    CAMPO                          VARCHAR30 NOT NULL,
    TITULO                         VARCHAR40,
    TIPO                           VARCHAR1,
    LARGURA                        INTEIRO,
    CONSTRAINT PK_GREL_CAMPOS PRIMARY KEY (IDQUERY, CAMPO)
);

/* report generator: layouts */
CREATE TABLE GREL_LAYOUTS (
    IDLAYOUT                       INTEIRO NOT NULL,
    IDQUERY                        INTEIRO,
    NOME                           VARCHAR60,
    LAYOUT                         BLOB50,
    CONSTRAINT PK_GREL_LAYOUTS PRIMARY KEY (IDLAYOUT)
);

COMMIT;

/* ======================================================================
 * Synchronisation state presumed by the integration
 * ====================================================================== */

/* change log (layout of the change-log core) */
CREATE TABLE MVINTEGGERAL (
    ORDEM                          INTEIRO NOT NULL,
    ACAO                           VARCHAR1,
    TABELA                         VARCHAR30,
    CHAVE0                         VARCHAR40,
    CHAVE1                         VARCHAR50,
    CHAVE2                         VARCHAR30,
    CHAVE3                         VARCHAR30,
    CHAVE4                         VARCHAR30,
    CHAVE5                         VARCHAR30,
    CHAVE6                         VARCHAR30,
    CHAVE7                         VARCHAR30,
    CHAVE8                         VARCHAR30,
    CHAVE9                         VARCHAR30,
    CONSTRAINT PK_MVINTEGGERAL PRIMARY KEY (ORDEM)
);

/* delivery of each change item to each machine; no key */
CREATE TABLE INTEGMAQUINA (
    ORDEM                          INTEIRO NOT NULL,
    MAQUINA                        CHAR40 NOT NULL,
    ATUALIZOU                      VARCHAR1,
    DATAATUAL                      DATA
);

/* machines registered for synchronisation; no key */
CREATE TABLE IGFMAQUINA (
    MAQUINA                        VARCHAR40 NOT NULL
);

COMMIT;

/* ======================================================================
 * Foreign keys and secondary indices
 * ====================================================================== */

ALTER TABLE CIDADES ADD CONSTRAINT FK_CIDADES_ESTADOS
    FOREIGN KEY (ESTADO) REFERENCES ESTADOS (ESTADO);
ALTER TABLE SUBGRUP ADD CONSTRAINT FK_SUBGRUP_GRUPROD
    FOREIGN KEY (CODGRUPO) REFERENCES GRUPROD (CODGRUPO);
ALTER TABLE AGENCIA ADD CONSTRAINT FK_AGENCIA_BANCOS
    FOREIGN KEY (CODBANCO) REFERENCES BANCOS (CODBANCO);

CREATE INDEX IDX_CLIENTE_NOME ON CLIENTE (NOME);
CREATE INDEX IDX_CLIENTE_CPFCNPJ ON CLIENTE (CPFCNPJ);
CREATE INDEX IDX_FILIAIS_NOMEEMPRESA ON FILIAIS (NOMEEMPRESA);
CREATE INDEX IDX_PRODUTO_DESCRICAO ON PRODUTO (DESCRICAO);
CREATE UNIQUE INDEX IDX_PRODUTO_CODBARRAS ON PRODUTO (CODBARRAS);
CREATE INDEX IDX_MVGERAL_DATAMOV ON MVGERAL (CODEMPRESA, DATAMOV);
CREATE INDEX IDX_MVGERAL_PRODUTO ON MVGERAL (CODPROD, CODGRADE);
CREATE INDEX IDX_PEDIDOC_DATAPEDIDO ON PEDIDOC (CODEMPRESA, DATAPEDIDO);
CREATE INDEX IDX_PEDIDOC_CODCLIENTE ON PEDIDOC (CODCLIENTE);
CREATE INDEX IDX_DOCUREC_DATAVENCTO ON DOCUREC (CODEMPRESA, DATAVENCTO);
CREATE INDEX IDX_DOCUREC_CODCLIENTE ON DOCUREC (CODCLIENTE);
CREATE INDEX IDX_DOCUPAG_DATAVENCTO ON DOCUPAG (CODEMPRESA, DATAVENCTO);
CREATE INDEX IDX_MOVIBAN_CONTA ON MOVIBAN (CODCONTA, DATAMOV);
CREATE INDEX IDX_NFSAIDC_CHAVENFE ON NFSAIDC (CHAVENFE);
CREATE INDEX IDX_TRANSFESTOQUE_DESTINO ON TRANSFESTOQUE (EMPRESADESTINO, DATATRANSFERENCIA);
CREATE DESCENDING INDEX IDX_MOVLOG_DATAHORA ON MOVLOG (DATAHORA);
CREATE INDEX IDX_MOVLOG_TABELA ON MOVLOG (TABELA);

COMMIT;

/* ======================================================================
 * Stored procedures
 * ====================================================================== */

SET TERM ^ ;

/* Moves the stock balance of a branch, product and grid by one stock
   movement. Entries (E, TE, DV) add, exits (S, TS) subtract, other kinds
   leave the balance alone; PSINAL is 1 to apply a movement, -1 to undo it. */
CREATE PROCEDURE PATUALIZA_SALDOESTOQUE (
    PCODEMPRESA  CHAR2,
    PCODPROD     CHAR8,
    PCODGRADE    GRADE,
    PTIPOMOV     VARCHAR2,
    PQUANTIDADE  NUMERICO,
    PDATAMOV     DATA,
    PSINAL       INTEIRO)
AS
DECLARE VARIABLE FATOR NUMERICO;
DECLARE VARIABLE DELTA NUMERICO;
BEGIN
  FATOR = 0;
  IF (PTIPOMOV IN ('E', 'TE', 'DV')) THEN
    FATOR = 1;
  ELSE IF (PTIPOMOV IN ('S', 'TS')) THEN
    FATOR = -1;
  IF ((FATOR = 0) OR (PQUANTIDADE IS NULL)) THEN
    EXIT;
  DELTA = FATOR * PSINAL * PQUANTIDADE;

  UPDATE SALDOESTOQUE
     SET QUANTIDADE     = COALESCE(QUANTIDADE, 0) + :DELTA,
         DATAULTENTRADA = CASE WHEN :DELTA > 0 AND :FATOR > 0 THEN :PDATAMOV ELSE DATAULTENTRADA END,
         DATAULTSAIDA   = CASE WHEN :DELTA < 0 AND :FATOR < 0 THEN :PDATAMOV ELSE DATAULTSAIDA END
   WHERE CODEMPRESA = :PCODEMPRESA
     AND CODPROD    = :PCODPROD
     AND CODGRADE   = :PCODGRADE;

  IF (ROW_COUNT = 0) THEN
    INSERT INTO SALDOESTOQUE (CODEMPRESA, CODPROD, CODGRADE, QUANTIDADE, DATAULTENTRADA, DATAULTSAIDA)
    VALUES (:PCODEMPRESA, :PCODPROD, :PCODGRADE, :DELTA,
            CASE WHEN :DELTA > 0 THEN :PDATAMOV ELSE NULL END,
            CASE WHEN :DELTA < 0 THEN :PDATAMOV ELSE NULL END);
END ^

/* Serial-number check of a stock movement. For a product that controls
   serial numbers (PRODUTO.CONTROLASERIE = 'S') the movement must carry as
   many CONTSER rows as its quantity. A quantity of 0 (the movement is being
   deleted) releases the serial numbers of the movement instead. */
CREATE PROCEDURE PCHECAQUANTIDADESERIES (
    PCODEMPRESA    CHAR2,
    PCODIGOAGENTE  CHAR8,
    PDOCUMENTO     CHAR10,
    PCODPROD       CHAR8,
    PTIPOMOV       VARCHAR2,
    PQUANTIDADE    NUMERICO)
AS
DECLARE VARIABLE CONTROLA  VARCHAR1;
DECLARE VARIABLE QTDSERIES INTEIRO;
BEGIN
  CONTROLA = 'N';
  SELECT PRODUTO.CONTROLASERIE
    FROM PRODUTO
   WHERE PRODUTO.CODPROD = :PCODPROD
    INTO :CONTROLA;
  IF (COALESCE(CONTROLA, 'N') <> 'S') THEN
    EXIT;

  IF (COALESCE(PQUANTIDADE, 0) = 0) THEN
  BEGIN
    DELETE FROM CONTSER
     WHERE CODEMPRESA = :PCODEMPRESA
       AND CODPROD    = :PCODPROD
       AND DOCUMENTO  = :PDOCUMENTO
       AND TIPOMOV    = :PTIPOMOV;
    EXIT;
  END

  SELECT COUNT(*)
    FROM CONTSER
   WHERE CODEMPRESA = :PCODEMPRESA
     AND CODPROD    = :PCODPROD
     AND DOCUMENTO  = :PDOCUMENTO
     AND TIPOMOV    = :PTIPOMOV
    INTO :QTDSERIES;
  IF (QTDSERIES <> PQUANTIDADE) THEN
    EXCEPTION E_QTDE_SERIES;
END ^

/* Tells the database who works where: the user, the branch and the window
   of the session, kept in the session context and read by the audit
   triggers. */
CREATE PROCEDURE PALTERA_CONTEXTO (
    PUSUARIO  VARCHAR10,
    PFILIAL   VARCHAR2,
    PROTINA   VARCHAR250)
AS
DECLARE VARIABLE R INTEIRO;
BEGIN
  R = RDB$SET_CONTEXT('USER_SESSION', 'USUARIO', :PUSUARIO);
  R = RDB$SET_CONTEXT('USER_SESSION', 'FILIAL', :PFILIAL);
  R = RDB$SET_CONTEXT('USER_SESSION', 'ROTINA', :PROTINA);
END ^

/* Writes one line of the audit log with the session context. */
CREATE PROCEDURE PGRAVA_MOVLOG (
    PTABELA    VARCHAR30,
    POPERACAO  VARCHAR1,
    PCHAVE     VARCHAR100,
    PDESCRICAO VARCHAR250)
AS
BEGIN
  INSERT INTO MOVLOG (USUARIO, CODEMPRESA, ROTINA, TABELA, OPERACAO, CHAVE, DESCRICAO)
  VALUES (SUBSTRING(COALESCE(RDB$GET_CONTEXT('USER_SESSION', 'USUARIO'), CURRENT_USER) FROM 1 FOR 10),
          SUBSTRING(RDB$GET_CONTEXT('USER_SESSION', 'FILIAL') FROM 1 FOR 2),
          SUBSTRING(RDB$GET_CONTEXT('USER_SESSION', 'ROTINA') FROM 1 FOR 100),
          :PTABELA, :POPERACAO, :PCHAVE, :PDESCRICAO);
END ^

SET TERM ; ^

COMMIT;

/* ======================================================================
 * Triggers
 * ====================================================================== */

SET TERM ^ ;

/* ---- stock movements: numbering, stock balance and serial numbers ---- */

CREATE TRIGGER MVGERAL_BI0 FOR MVGERAL
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF ((NEW.SEQUENCIA IS NULL) OR (NEW.SEQUENCIA = 0)) THEN
    NEW.SEQUENCIA = GEN_ID(G_SEQMVGERAL, 1);
  IF (NEW.DATAMOV IS NULL) THEN
    NEW.DATAMOV = 'TODAY';
  IF (NEW.TOTAL IS NULL) THEN
    NEW.TOTAL = COALESCE(NEW.QUANTIDADE, 0) * COALESCE(NEW.PRECOUNITARIO, 0);
  IF (NEW.ESTORNADO IS NULL) THEN
    NEW.ESTORNADO = 'N';
  IF (NEW.USUARIO IS NULL) THEN
    NEW.USUARIO = SUBSTRING(COALESCE(RDB$GET_CONTEXT('USER_SESSION', 'USUARIO'), CURRENT_USER) FROM 1 FOR 10);
  NEW.DATAINCLUSAO = 'NOW';
END ^

CREATE TRIGGER MVGERAL_AI0 FOR MVGERAL
ACTIVE AFTER INSERT POSITION 0
AS
BEGIN
  IF (NEW.ESTORNADO <> 'S') THEN
    EXECUTE PROCEDURE PATUALIZA_SALDOESTOQUE(NEW.CODEMPRESA, NEW.CODPROD, NEW.CODGRADE,
                                             NEW.TIPOMOV, NEW.QUANTIDADE, NEW.DATAMOV, 1);
END ^

CREATE TRIGGER MVGERAL_AU0 FOR MVGERAL
ACTIVE AFTER UPDATE POSITION 0
AS
BEGIN
  IF ((OLD.CODEMPRESA IS DISTINCT FROM NEW.CODEMPRESA) OR
      (OLD.CODPROD    IS DISTINCT FROM NEW.CODPROD) OR
      (OLD.CODGRADE   IS DISTINCT FROM NEW.CODGRADE) OR
      (OLD.TIPOMOV    IS DISTINCT FROM NEW.TIPOMOV) OR
      (OLD.QUANTIDADE IS DISTINCT FROM NEW.QUANTIDADE) OR
      (OLD.ESTORNADO  IS DISTINCT FROM NEW.ESTORNADO)) THEN
  BEGIN
    IF (COALESCE(OLD.ESTORNADO, 'N') <> 'S') THEN
      EXECUTE PROCEDURE PATUALIZA_SALDOESTOQUE(OLD.CODEMPRESA, OLD.CODPROD, OLD.CODGRADE,
                                               OLD.TIPOMOV, OLD.QUANTIDADE, OLD.DATAMOV, -1);
    IF (COALESCE(NEW.ESTORNADO, 'N') <> 'S') THEN
      EXECUTE PROCEDURE PATUALIZA_SALDOESTOQUE(NEW.CODEMPRESA, NEW.CODPROD, NEW.CODGRADE,
                                               NEW.TIPOMOV, NEW.QUANTIDADE, NEW.DATAMOV, 1);
  END
END ^

CREATE TRIGGER MVGERAL_AD0 FOR MVGERAL
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
  IF (COALESCE(OLD.ESTORNADO, 'N') <> 'S') THEN
    EXECUTE PROCEDURE PATUALIZA_SALDOESTOQUE(OLD.CODEMPRESA, OLD.CODPROD, OLD.CODGRADE,
                                             OLD.TIPOMOV, OLD.QUANTIDADE, OLD.DATAMOV, -1);
END ^

CREATE TRIGGER MVGERAL_BI_CONTSER FOR MVGERAL
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  EXECUTE PROCEDURE PChecaQuantidadeSeries(New.CodEmpresa,
                                           New.CodigoAgente,
                                           New.Documento,
                                           New.CodProd,
                                           New.TipoMov,
                                           New.Quantidade);
END ^

CREATE TRIGGER MVGERAL_BU_CONTSER FOR MVGERAL
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
  IF ((Old.Turno IS NULL OR Old.Turno <> '%') AND
      (New.Turno IS NULL OR New.Turno <> '%')) THEN
    EXECUTE PROCEDURE PChecaQuantidadeSeries(New.CodEmpresa,
                                             New.CodigoAgente,
                                             New.Documento,
                                             New.CodProd,
                                             New.TipoMov,
                                             New.Quantidade);
END ^

CREATE TRIGGER MVGERAL_BD_CONTSER FOR MVGERAL
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  EXECUTE PROCEDURE PChecaQuantidadeSeries(Old.CodEmpresa,
                                           Old.CodigoAgente,
                                           Old.Documento,
                                           Old.CodProd,
                                           Old.TipoMov, 0);
END ^

CREATE TRIGGER CONTSER_BI0 FOR CONTSER
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.STATUS IS NULL) THEN
    NEW.STATUS = 'A';
  IF (NEW.DATAMOV IS NULL) THEN
    NEW.DATAMOV = 'TODAY';
END ^

/* ---- registers ---- */

CREATE TRIGGER CLIENTE_BI0 FOR CLIENTE
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF ((NEW.CODCLIENTE IS NULL) OR (TRIM(NEW.CODCLIENTE) = '')) THEN
    NEW.CODCLIENTE = LPAD(CAST(GEN_ID(G_CODCLIENTE, 1) AS VARCHAR(8)), 8, '0');
  IF (NEW.DATACADASTRO IS NULL) THEN
    NEW.DATACADASTRO = 'TODAY';
  IF (NEW.ATIVO IS NULL) THEN
    NEW.ATIVO = 'S';
  IF (NEW.BLOQUEADO IS NULL) THEN
    NEW.BLOQUEADO = 'N';
END ^

CREATE TRIGGER CLIENTE_BU0 FOR CLIENTE
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
  NEW.DATAALTERACAO = 'NOW';
END ^

CREATE TRIGGER PRODUTO_BU0 FOR PRODUTO
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
  NEW.DATAALTERACAO = 'NOW';
END ^

/* price history in the audit log; switched off at the customer's request */
CREATE TRIGGER PRODUTO_AU0 FOR PRODUTO
INACTIVE AFTER UPDATE POSITION 0
AS
BEGIN
  IF (OLD.PRECOVENDA IS DISTINCT FROM NEW.PRECOVENDA) THEN
    EXECUTE PROCEDURE PGRAVA_MOVLOG('PRODUTO', 'A', NEW.CODPROD,
                                    'Preco de venda alterado de ' || COALESCE(OLD.PRECOVENDA, 0) ||
                                    ' para ' || COALESCE(NEW.PRECOVENDA, 0));
END ^

CREATE TRIGGER FILIAIS_BU0 FOR FILIAIS
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
  NEW.VERSION = 'NOW';
END ^

CREATE TRIGGER CADUSUA_BU0 FOR CADUSUA
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
  NEW.VERSION = 'NOW';
END ^

CREATE TRIGGER CADUSUA_AU0 FOR CADUSUA
ACTIVE AFTER UPDATE POSITION 0
AS
BEGIN
  IF (OLD.SENHA IS DISTINCT FROM NEW.SENHA) THEN
    EXECUTE PROCEDURE PGRAVA_MOVLOG('CADUSUA', 'A', NEW.USUARIO, 'Senha alterada');
END ^

CREATE TRIGGER MOVLOG_BI0 FOR MOVLOG
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.IDLOG IS NULL) THEN
    NEW.IDLOG = GEN_ID(G_MOVLOG, 1);
  IF (NEW.DATAHORA IS NULL) THEN
    NEW.DATAHORA = 'NOW';
END ^

/* ---- cash ---- */

CREATE TRIGGER PERICXA_AIU0 FOR PERICXA
ACTIVE AFTER INSERT OR UPDATE POSITION 0
AS
BEGIN
  EXECUTE PROCEDURE PGRAVA_MOVLOG('PERICXA', CASE WHEN INSERTING THEN 'I' ELSE 'A' END, NEW.CODEMPRESA,
                                  'Periodo de caixa ' || COALESCE(CAST(NEW.DATAINI AS VARCHAR(30)), '') ||
                                  ' a ' || COALESCE(CAST(NEW.DATAFIM AS VARCHAR(30)), ''));
END ^

/* ---- orders ---- */

CREATE TRIGGER PEDIDOC_BU0 FOR PEDIDOC
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
  NEW.DATAALTERACAO = 'NOW';
END ^

CREATE TRIGGER PEDIDOI_BIU0 FOR PEDIDOI
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  NEW.TOTALITEM = COALESCE(NEW.QUANTIDADE, 0) * COALESCE(NEW.PRECOUNITARIO, 0) - COALESCE(NEW.DESCONTO, 0);
  IF (NEW.STATUS IS NULL) THEN
    NEW.STATUS = 'A';
END ^

CREATE TRIGGER OCITENS_BI0 FOR OCITENS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.QTDERECEBIDA IS NULL) THEN
    NEW.QTDERECEBIDA = 0;
  IF (NEW.TOTAL IS NULL) THEN
    NEW.TOTAL = COALESCE(NEW.QUANTIDADE, 0) * COALESCE(NEW.PRECO, 0) * (1 + COALESCE(NEW.IPI, 0) / 100);
END ^

/* ---- stock transfers ---- */

CREATE TRIGGER TRANSFESTOQUE_BI0 FOR TRANSFESTOQUE
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.STATUS IS NULL) THEN
    NEW.STATUS = 'P';
  NEW.DATAINCLUSAO = 'NOW';
END ^

CREATE TRIGGER TRANSF_ESTOQUE_BI0 FOR TRANSF_ESTOQUE
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF ((NEW.ID_TRANSF_ESTOQUE IS NULL) OR (NEW.ID_TRANSF_ESTOQUE = 0)) THEN
    NEW.ID_TRANSF_ESTOQUE = GEN_ID(GEN_TRANSF_ESTOQUE_ID, 1);
  IF (NEW.STATUS IS NULL) THEN
    NEW.STATUS = 'P';
END ^

/* ---- receivables, payables, bank ---- */

CREATE TRIGGER DOCUREC_BI0 FOR DOCUREC
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.SALDO IS NULL) THEN
    NEW.SALDO = NEW.VALORDOC;
  IF (NEW.STATUS IS NULL) THEN
    NEW.STATUS = 'A';
  NEW.DATAINCLUSAO = 'NOW';
END ^

CREATE TRIGGER MOVIREC_BI0 FOR MOVIREC
ACTIVE BEFORE INSERT POSITION 0
AS
DECLARE VARIABLE MSTATUS VARCHAR1;
BEGIN
  IF ((NEW.SEQUENCIA IS NULL) OR (NEW.SEQUENCIA = 0)) THEN
    NEW.SEQUENCIA = GEN_ID(G_SEQMOVIREC, 1);
  IF (NEW.TIPOMOV = 'PG') THEN
  BEGIN
    SELECT STATUS FROM DOCUREC
     WHERE CODEMPRESA = NEW.CODEMPRESA AND NUMDOC = NEW.NUMDOC AND PARCELA = NEW.PARCELA
      INTO :MSTATUS;
    IF (MSTATUS = 'L') THEN
      EXCEPTION E_DOCUMENTO_BAIXADO;
  END
END ^

/* payments lower the balance of the document; a zero balance settles it */
CREATE TRIGGER MOVIREC_AI0 FOR MOVIREC
ACTIVE AFTER INSERT POSITION 0
AS
BEGIN
  IF (NEW.TIPOMOV = 'PG') THEN
    UPDATE DOCUREC
       SET SALDO        = SALDO - (NEW.VALOR - COALESCE(NEW.JUROS, 0) + COALESCE(NEW.DESCONTO, 0)),
           DATAULTPAGTO = NEW.DATAMOV,
           STATUS       = CASE WHEN SALDO - (NEW.VALOR - COALESCE(NEW.JUROS, 0) + COALESCE(NEW.DESCONTO, 0)) <= 0.005
                               THEN 'L' ELSE 'P' END
     WHERE CODEMPRESA = NEW.CODEMPRESA AND NUMDOC = NEW.NUMDOC AND PARCELA = NEW.PARCELA;
END ^

CREATE TRIGGER DOCUPAG_BI0 FOR DOCUPAG
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.SALDO IS NULL) THEN
    NEW.SALDO = NEW.VALORDOC;
  IF (NEW.STATUS IS NULL) THEN
    NEW.STATUS = 'A';
  NEW.DATAINCLUSAO = 'NOW';
END ^

CREATE TRIGGER MOVIPAG_BI0 FOR MOVIPAG
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF ((NEW.SEQUENCIA IS NULL) OR (NEW.SEQUENCIA = 0)) THEN
    NEW.SEQUENCIA = GEN_ID(G_SEQMOVIPAG, 1);
END ^

CREATE TRIGGER MOVIPAG_AI0 FOR MOVIPAG
ACTIVE AFTER INSERT POSITION 0
AS
BEGIN
  IF (NEW.TIPOMOV = 'PG') THEN
    UPDATE DOCUPAG
       SET SALDO  = SALDO - (NEW.VALOR - COALESCE(NEW.JUROS, 0) + COALESCE(NEW.DESCONTO, 0)),
           STATUS = CASE WHEN SALDO - (NEW.VALOR - COALESCE(NEW.JUROS, 0) + COALESCE(NEW.DESCONTO, 0)) <= 0.005
                         THEN 'L' ELSE 'P' END
     WHERE CODEMPRESA = NEW.CODEMPRESA AND CODFORNEC = NEW.CODFORNEC
       AND NUMDOC = NEW.NUMDOC AND PARCELA = NEW.PARCELA;
END ^

CREATE TRIGGER MOVIBAN_BI0 FOR MOVIBAN
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF ((NEW.IDMOVIBAN IS NULL) OR (NEW.IDMOVIBAN = 0)) THEN
    NEW.IDMOVIBAN = GEN_ID(G_MOVIBAN, 1);
  IF (NEW.CONCILIADO IS NULL) THEN
    NEW.CONCILIADO = 'N';
END ^

SET TERM ; ^

COMMIT;
