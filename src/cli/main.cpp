// integweb: the console's capabilities for support staff, from the command line.
#include "cli/AnalyticsCommand.h"
#include "cli/CaptureCommand.h"
#include "cli/CleanCustomersCommand.h"
#include "cli/CliContext.h"
#include "cli/ConfigCommand.h"
#include "cli/DemoDbCommand.h"
#include "cli/ExportsCommand.h"
#include "cli/InfoCommand.h"
#include "cli/LogCommand.h"
#include "cli/ProbeCommand.h"
#include "cli/SenhaInformada.h"
#include "cli/StatusCommand.h"
#include "cli/SuporteCommand.h"
#include "cli/TargetsCommand.h"
#include "cli/UpgradeCommand.h"
#include "cli/Uso.h"
#include "cli/WriteIniCommand.h"

#include "base/Versao.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <unistd.h>

// Builds the whole command tree, parses it, resolves the global options into a CliContext, then
// runs the first parsed leaf command. Exit codes: the command's own, 2 for a usage error or an
// escaped exception, and 1 if no leaf matched.
int main(int argc, char** argv) {
    CLI::App app{"Integração Web OffLine Servidor - linha de comando", "integweb"};
    // Exactly one top-level command; a missing one raises a RequiredError, which the failure
    // message from configuraUso turns into Portuguese text.
    app.require_subcommand(1);
    // Must come before any option or subcommand is added, so the default group and fallthrough
    // reach them.
    cli::configuraUso(app);
    // --version ends parsing the same way --help does and leaves through the ParseError handler
    // with 0.
    app.set_version_flag("--version",
                         std::string("integweb ") + std::string(base::Versao) + " (pacote " +
                             std::string(base::VersaoPacote) + ")",
                         "Mostra a versão do programa e termina");

    cli::GlobalOptions options;
    // Plain strings receive the values; they are copied into options only after parsing, once
    // count() tells whether each was given.
    std::string ini, database, user, password, passwordFile;
    app.add_option("--ini", ini, "Arquivo caminho.ini (padrão: ao lado do executável)");
    // The handles kept here let an option given as empty text be told apart, after parsing, from
    // an option not given.
    auto* dbOpt = app.add_option("--database", database, "Local do banco de dados ([servidor:]caminho)");
    auto* userOpt = app.add_option("--user", user, "Usuário do banco de dados");
    auto* pwOpt = app.add_option("--password", password,
                                 "Senha do banco de dados (visível a todos na lista de processos: prefira "
                                 "--password-file ou a variável INTEGWEB_PASSWORD)");
    auto* pwFileOpt = app.add_option("--password-file", passwordFile,
                                     "Arquivo cuja primeira linha é a senha do banco de dados (forma segura)");
    // Giving both --password and --password-file is a usage error raised by the parser itself.
    pwFileOpt->excludes(pwOpt);
    app.footer("A senha do banco de dados também pode vir da variável de ambiente INTEGWEB_PASSWORD (forma "
               "segura, como --password-file).");
    app.add_flag("--trace-sql", options.traceSql, "Mostra cada instrução SQL enviada");

    auto* demoDb = app.add_subcommand("demo-db", "Banco de demonstração");
    demoDb->require_subcommand(1);
    auto* demoCreate = demoDb->add_subcommand("create", "Cria o banco de demonstração");
    std::string demoPath, iniOut;
    // required() turns a missing PATH into a parse error, exit 2.
    demoCreate->add_option("PATH", demoPath, "Arquivo do novo banco")->required();
    demoCreate->add_option("--ini-out", iniOut, "Grava um caminho.ini apontando para o novo banco");

    auto* writeIni = app.add_subcommand(
        "write-ini",
        "Grava o caminho.ini (de --ini ou ao lado do executável) com --database, --user e --password");

    auto* log = app.add_subcommand("log", "Arquivos de log");
    log->require_subcommand(1);
    // runLogArchive gets no context, so it needs no database options.
    auto* logArchive = log->add_subcommand("archive", "Compacta agora os logs acima de 10 MiB");

    auto* probe = app.add_subcommand("probe", "Consulta a estrutura: table T | field T F | index T I | "
                                              "trigger T X | generator G | domain D | key T");
    std::vector<std::string> probeArgs;
    // ARGS collects every positional word into one vector and requires at least one.
    probe->add_option("ARGS", probeArgs, "Tipo do objeto e nomes")->required();

    auto* capture = app.add_subcommand("capture", "Triggers de registro de alterações");
    capture->require_subcommand(1);
    auto* captureList = capture->add_subcommand("list", "Tabelas com triggers de integração");
    auto* captureAdd = capture->add_subcommand("add", "Cria (ou recria) as triggers das tabelas");
    auto* captureRemove = capture->add_subcommand("remove", "Remove as triggers das tabelas");
    auto* captureSuspend = capture->add_subcommand("suspend", "Suspende o registro de alterações");
    auto* captureResume = capture->add_subcommand("resume", "Retoma o registro de alterações");
    // add and remove bind the same vector; only one of them is parsed in a run, so their values
    // never mix.
    std::vector<std::string> captureTables;
    captureAdd->add_option("TABELAS", captureTables, "Tabelas")->required();
    captureRemove->add_option("TABELAS", captureTables, "Tabelas")->required();

    auto* targets = app.add_subcommand("targets", "Filiais e máquinas do ECF que recebem a sincronização");
    targets->require_subcommand(1);
    auto* targetsList =
        targets->add_subcommand("list", "Modo e alvos registrados (e, por filial, as que estão fora)");
    auto* targetsAdd = targets->add_subcommand("add", "Registra a filial (ou, com --maquina, máquinas dela)");
    auto* targetsRemove = targets->add_subcommand(
        "remove", "Remove a filial (ou, com --maquina, máquinas dela) da sincronização");
    std::string targetBranch;
    std::vector<std::string> targetMachines;
    // add and remove get the same positional and the same repeatable --maquina; each occurrence
    // appends one code, so --maquina 1 --maquina 2 gives "1" and "2".
    for (auto* sub : {targetsAdd, targetsRemove}) {
        sub->add_option("CODIGO", targetBranch, "Código da filial")->required();
        sub->add_option("--maquina", targetMachines, "Código da máquina do ECF, de 001 a 999 (repetível)");
    }

    auto* upgrade =
        app.add_subcommand("upgrade", "Atualiza a estrutura da integração (como ao abrir a configuração)");
    auto* exports = app.add_subcommand("exports", "Itens exportados e suas entregas às máquinas");
    exports->require_subcommand(1);
    auto* exportsList =
        exports->add_subcommand("list", "Itens com entrega no período: ORDEM, AÇÃO, TABELA, CHAVES");
    auto* exportsShow = exports->add_subcommand("show", "Entregas de um item: máquina, situação, data");
    std::string exportsDe, exportsAte, exportsFiltro = "todos", exportsOrdem;
    exportsList->add_option("--de", exportsDe, "Data inicial DD/MM/AAAA (vazia: desde sempre)");
    exportsList->add_option("--ate", exportsAte, "Data final DD/MM/AAAA, inclusive (vazia: até sempre)");
    exportsShow->add_option("ORDEM", exportsOrdem, "Número do item")->required();
    for (auto* sub : {exportsList, exportsShow})
        sub->add_option("--filtro", exportsFiltro, "todos | nao-exportados | exportados")
            ->check(CLI::IsMember({"todos", "nao-exportados", "exportados"}));

    auto* purge =
        app.add_subcommand("purge", "Exclui os itens que todas as máquinas já receberam até a data");
    std::string purgeAte;
    bool purgeSim = false;
    // --ate is required, so purge never runs without an end date; without --sim it only counts.
    purge->add_option("--ate", purgeAte, "Data completa DD/MM/AAAA (nada é completado)")->required();
    purge->add_flag("--sim", purgeSim, "Exclui de fato; sem ele, só conta o que seria excluído");

    auto* status =
        app.add_subcommand("status", "Situação da estrutura da integração e do registro de alterações");
    bool statusJson = false;
    status->add_flag("--json", statusJson, "A mesma situação num objeto JSON");

    auto* suporte = app.add_subcommand("suporte", "Material para a equipe de suporte");
    suporte->require_subcommand(1);
    auto* suportePacote = suporte->add_subcommand(
        "pacote", "Grava um ZIP com versão, info, status, estrutura da integração, configuração e INIs "
                  "(senhas e códigos como ***) e os logs dos últimos 7 dias");
    // Stays empty when ARQUIVO is omitted, and runSuportePacote then uses its default name.
    std::string suporteArquivo;
    suportePacote->add_option(
        "ARQUIVO", suporteArquivo,
        "Arquivo ZIP a gravar (padrão: suporte-integweb-<data>-<hora>.zip na pasta atual)");

    auto* config = app.add_subcommand("config", "Configuração da integração (como a janela Configuração)");
    config->require_subcommand(1);
    auto* configShow =
        config->add_subcommand("show", "Mostra a configuração (abre como a janela: atualiza a estrutura)");
    auto* configSet = config->add_subcommand(
        "set", "Altera a configuração e grava como o Ok da janela, que também esvazia INTEGERRO (os erros "
               "registrados pela integração); valores fora do que o campo guarda são recusados sem gravar nada");
    // Every option of config set writes into this one structure, which runConfigSet receives
    // whole.
    cli::ConfigSetOptions configOptions;
    configSet->add_option("--itens", configOptions.itens, "Itens sincronizados por vez");
    configSet->add_option("--fila", configOptions.fila, "Registros processados pela fila por minuto");
    configSet->add_option("--email-cliente", configOptions.emailCliente,
                          "Emails do cliente, separados por ;");
    configSet->add_option("--remetente", configOptions.remetente, "Email do remetente");
    configSet->add_option("--smtp", configOptions.smtp, "Servidor SMTP");
    configSet->add_option("--porta", configOptions.porta, "Porta do servidor SMTP");
    configSet->add_option("--ssl", configOptions.ssl, "Criptografia SSL (0 ou 1)");
    configSet->add_option("--usuario", configOptions.usuario, "Usuário do SMTP (liga a autenticação)");
    configSet->add_option("--senha", configOptions.senha, "Senha do SMTP");
    configSet->add_option("--suporte", configOptions.suporte, "Enviar email para o suporte (0 ou 1)");
    configSet->add_option("--email-suporte", configOptions.emailSuporte, "Email do suporte");
    configSet->add_option("--todas-filiais", configOptions.todasFiliais,
                          "Cadastrar em todas filiais do centralizador (0 ou 1)");
    configSet->add_option("--log-completo", configOptions.logCompleto,
                          "Log com informações técnicas (S ou N)");

    auto* email = app.add_subcommand("email", "Email de comunicado de erro");
    email->require_subcommand(1);
    auto* emailTest = email->add_subcommand("test", "Teste de envio com a configuração gravada");
    auto* emailReport =
        email->add_subcommand("report", "Envia o comunicado de erro como os processos do servidor");
    std::string emailTexto;
    emailReport->add_option("TEXTO", emailTexto, "Descrição do erro")->required();

    auto* info = app.add_subcommand("info", "Versões do servidor, ODS, dialeto e conexão");

    auto* analyticsCmd = app.add_subcommand("analytics", "Relatórios de uso");
    analyticsCmd->require_subcommand(1);
    auto* analyticsTest = analyticsCmd->add_subcommand(
        "test", "Envia o relatório de uso de teste (rotina \"Teste\") e mostra a resposta do serviço");
    std::string analyticsFilial;
    // The handle is kept so that an omitted --filial reaches runAnalyticsTest as nullopt rather
    // than as empty text.
    auto* analyticsFilialOpt = analyticsTest->add_option("--filial", analyticsFilial,
                                                         "Código da filial (padrão: a menor filial ativa)");

    auto* cleanCustomers = app.add_subcommand(
        "clean-customers", "Retira dos clientes os caracteres que a integração não transporta");
    bool simular = false;
    cleanCustomers->add_flag("--simular", simular, "Só mostra o que mudaria, sem gravar nada");

    // Runs after the last subcommand is added, so the groups reach every level.
    cli::concluiUso(app);
    try {
        // Parse errors, --help and --version all arrive as ParseError. app.exit prints them and
        // returns 0 only for help and version; every other code is replaced by SaidaUsoIncorreto.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help ends well; every usage error ends with the one code the README gives it.
        return app.exit(e) == 0 ? 0 : cli::SaidaUsoIncorreto;
    }

    // --ini is always copied, as empty text when not given; database and user stay unset unless
    // given, so an empty --database differs from none.
    options.ini = ini;
    if (dbOpt->count())
        options.database = database;
    if (userOpt->count())
        options.user = user;

    try {
        // At most one of the flag and the file can be present. A failure in resolving the password
        // is treated as a usage error, exit 2.
        options.password = cli::senhaInformada(pwOpt->count() ? std::optional(password) : std::nullopt,
                                               pwFileOpt->count() ? std::optional(passwordFile) : std::nullopt);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return cli::SaidaUsoIncorreto;
    }

    // Commands that need the database ask the context for its connection; log archive gets neither
    // the context nor the connection.
    cli::CliContext context(options, std::cerr);
    try {
        // The leaf commands are checked in this order; only one can be parsed, since each level
        // with subcommands requires exactly one.
        if (demoCreate->parsed())
            return cli::runDemoDbCreate(context, demoPath, iniOut, std::cout);
        if (writeIni->parsed())
            return cli::runWriteIni(context, std::cout);
        if (logArchive->parsed())
            return cli::runLogArchive(std::cout, std::cerr);
        if (probe->parsed())
            return cli::runProbe(context.connection(), probeArgs, std::cout, std::cerr);
        if (captureList->parsed())
            return cli::runCaptureList(context.connection(), std::cout);
        if (captureAdd->parsed())
            return cli::runCaptureAdd(context.connection(), captureTables, std::cout, std::cerr);
        if (captureRemove->parsed())
            return cli::runCaptureRemove(context.connection(), captureTables, std::cout, std::cerr);
        // suspend and resume share one routine, which is passed true for resume.
        if (captureSuspend->parsed() || captureResume->parsed())
            return cli::runCaptureSwitch(context.connection(), captureResume->parsed(), std::cout, std::cerr);
        if (targetsList->parsed())
            return cli::runTargetsList(context.connection(), std::cout);
        if (targetsAdd->parsed())
            return cli::runTargetsAdd(context.connection(), targetBranch, targetMachines, std::cout,
                                      std::cerr);
        if (targetsRemove->parsed())
            return cli::runTargetsRemove(context.connection(), targetBranch, targetMachines, std::cout,
                                         std::cerr);
        // The bar is drawn only when stderr is a terminal, so redirected output keeps one line per
        // statement.
        if (upgrade->parsed())
            return cli::runUpgrade(context.connection(), std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0);
        if (exportsList->parsed())
            return cli::runExportsList(context.connection(), exportsDe, exportsAte,
                                       *cli::filtroPorNome(exportsFiltro), std::cout, std::cerr);
        if (exportsShow->parsed())
            return cli::runExportsShow(context.connection(), exportsOrdem, *cli::filtroPorNome(exportsFiltro),
                                       std::cout, std::cerr);
        if (purge->parsed())
            return cli::runPurge(context.connection(), purgeAte, purgeSim, std::cout, std::cerr,
                                 ::isatty(STDERR_FILENO) != 0);
        if (status->parsed())
            return cli::runStatus(context.connection(), std::cout, statusJson);
        if (suportePacote->parsed())
            return cli::runSuportePacote(context, suporteArquivo, std::cout, std::cerr);
        if (configShow->parsed())
            return cli::runConfigShow(context.connection(), std::cout, std::cerr, context.origem());
        if (configSet->parsed())
            return cli::runConfigSet(context.connection(), configOptions, std::cout, std::cerr, context.origem());
        if (emailTest->parsed())
            return cli::runEmailTest(context.connection(), std::cout, std::cerr, context.origem());
        if (emailReport->parsed())
            return cli::runEmailReport(context.connection(), emailTexto, std::cout, std::cerr, context.origem());
        if (cleanCustomers->parsed())
            return cli::runCleanCustomers(context.connection(), simular, std::cout, std::cerr,
                                          ::isatty(STDERR_FILENO) != 0);
        if (info->parsed())
            return cli::runInfo(context, std::cout);
        if (analyticsTest->parsed())
            return cli::runAnalyticsTest(context.connection(),
                                         analyticsFilialOpt->count() ? std::optional(analyticsFilial)
                                                                     : std::nullopt,
                                         std::cout, std::cerr);
    } catch (const std::exception& e) {
        // Any std::exception a command lets out is printed on its own and ends with 2, the same
        // code as a usage error.
        std::cerr << e.what() << '\n';
        return 2;
    }
    // Reached only if none of the checks above matched; each leaf command of the tree has its own
    // check.
    return 1;
}
