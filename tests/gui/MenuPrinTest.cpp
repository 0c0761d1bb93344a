/*
 * Tests how app::MenuPrin starts and activates. FormCreate reads caminho.ini beside the
 * executable, or shows the set-up window when the file is missing, then connects cnQuorvan and
 * opens Acessos, CadUsua and Filiais, reporting any failure through prompts. FormActivate shows
 * the login once and fills the status panels. The fixture resets the global login values, records
 * every SQL statement sent on the connection, and replaces the set-up window with a hook that
 * counts its showings and may fill and save an app::ConfCaminhoIni. A derived fixture starts on a
 * demo database to check permissions, the window context and the background work kept until the
 * frame closes.
 */
#include "app/MenuPrin.h"
#include "base/CaminhoIni.h"
#include "base/CriptografiaUtil.h"
#include "base/IniFile.h"
#include "db/Error.h"
#include "db/Query.h"
#include "support/BesideExecutable.h"
#include "app/ConfCaminhoIni.h"
#include "app/LoginValues.h"
#include "support/ScriptedPrompts.h"
#include "app/ShortDateFormat.h"
#include "app/WindowShownReport.h"
#include "gui/TFConfCaminhoIni.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <atomic>
#include <chrono>
#include <thread>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using app::MenuPrin;
using testsupport::TestDatabase;

// What the engine says when asked to attach with these settings.
std::string serverMessage(const db::ConnectionParams& params) {
    // Attaches a separate connection with the same settings to capture the engine's own error text
    // for the expected prompt; a successful attach fails the test.
    db::Connection connection;
    try {
        connection.open(params);
    } catch (const db::Error& error) {
        return error.what();
    }
    ADD_FAILURE() << "connected to \"" << params.database << "\"";
    return {};
}

// Reads the branch name through its own connection, so it does not depend on where the menu's
// Filiais dataset stands.
std::string nomeFilial(TestDatabase& banco, const std::string& codigo) {
    auto connection = banco.connect();
    db::Query query(*connection);
    query.setSql("Select NomeEmpresa From Filiais Where CodEmpresa = '" + codigo + "'");
    query.open();
    EXPECT_FALSE(query.eof()) << codigo;
    return query.field("NomeEmpresa").asString();
}

class MenuPrinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The login values and sistemaPrograma are globals that outlive a test, so each test
        // starts them empty.
        app::loginValues() = {};
        app::sistemaPrograma().clear();
        // Every statement sent on the menu's connection is appended in order; this is how tests
        // prove what FormCreate queried, or that it queried nothing.
        menu.cnQuorvan().addObserver([this](const db::StatementEvent& e) { enviados.push_back(e.sql); });
        menu.setConfCaminhoIni([this] {
            ++confMostrada;
            // Stores the number of statements sent by the time the set-up window came up, so a
            // test can show it came before any query.
            enviadosAntesDaConf = enviados.size();
            if (preencheConf)
                preencheConf();
        });
    }

    void gravaIni(const std::string& caminho) {
        // Writes caminho.ini beside the executable with the given location and the
        // SYSDBA/masterkey pair.
        base::gravarCaminhoIni(beside.caminhoIni(), {caminho, "SYSDBA", "masterkey"});
    }

    // The set-up window as the user fills it.
    void confPreenchida(std::string caminho, std::string usuario, std::string senha) {
        // The values are copied because the hook runs later, inside FormCreate. BtOkClick saves
        // caminho.ini, which the start-up then reads.
        preencheConf = [=, this] {
            app::ConfCaminhoIni conf(prompts, beside.caminhoIni());
            conf.Caminho = caminho;
            conf.Usuario = usuario;
            conf.Senha = senha;
            conf.BtOkClick();
        };
    }

    testsupport::BesideExecutable beside;
    testsupport::ScriptedPrompts prompts;
    MenuPrin menu{prompts};
    std::vector<std::string> enviados;
    int confMostrada = 0;
    // Holds the statement count taken when the set-up hook ran.
    std::size_t enviadosAntesDaConf = 0;
    std::function<void()> preencheConf;
};

TEST_F(MenuPrinTest, StartsFromCaminhoIniBesideTheExecutable) {
    TestDatabase banco;
    gravaIni(banco.path().string());
    // Set to a different format so the test can see FormCreate change it to dd/mm/yyyy.
    app::setShortDateFormat("yyyy-mm-dd");

    ASSERT_TRUE(menu.FormCreate());

    EXPECT_EQ(menu.caption(), "Integração Web OffLine Servidor - v.29.07dd0(RL)");
    EXPECT_EQ(confMostrada, 0);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(menu.cnQuorvan().connected());
    EXPECT_EQ(menu.cnQuorvan().params().database, banco.path().string());
    EXPECT_EQ(menu.cnQuorvan().params().user, "SYSDBA");
    EXPECT_EQ(menu.cnQuorvan().params().password, "masterkey");
    EXPECT_EQ(app::shortDateFormat(), "dd/mm/yyyy");
    // Exactly these three statements, in this order, and nothing else.
    EXPECT_EQ(enviados, (std::vector<std::string>{"Select * From Acessos", "Select * From CadUsua",
                                                  "Select * From Filiais"}));

    // The branch list stands on its first row; the datasets hold what the tables hold.
    auto conexao = banco.connect();
    db::Query primeira(*conexao);
    primeira.setSql("Select * From Filiais");
    primeira.open();
    // The Filiais dataset stands on the same first row that a plain query returns.
    EXPECT_EQ(menu.Filiais().field("CodEmpresa").asString(), primeira.field("CodEmpresa").asString());
    ASSERT_NE(menu.acessos(), nullptr);
    EXPECT_EQ(static_cast<std::int64_t>(menu.acessos()->acessos.recordCount()),
              db::asInt(conexao->scalar("Select Count(*) From Acessos")));
    EXPECT_EQ(static_cast<std::int64_t>(menu.acessos()->cadUsua.recordCount()),
              db::asInt(conexao->scalar("Select Count(*) From CadUsua")));
    // The in-memory table starts empty, with FORM of size 50 and NIVEL of size 1.
    const auto& tabela = menu.acessos()->tabela;
    EXPECT_TRUE(tabela.isEmpty());
    ASSERT_EQ(tabela.columns().size(), 2u);
    EXPECT_EQ(tabela.columns()[0].name, "FORM");
    EXPECT_EQ(tabela.columns()[0].size, 50u);
    EXPECT_EQ(tabela.columns()[1].name, "NIVEL");
    EXPECT_EQ(tabela.columns()[1].size, 1u);
    // Nothing stays open behind the datasets: the only transaction is the count's own.
    EXPECT_EQ(db::asInt(menu.cnQuorvan().scalar(
                  "Select Count(*) From Mon$Transactions Where Mon$Attachment_Id = Current_Connection")),
              1);
}

// A caminho.ini brought over from Windows may be spelt otherwise: it is still the start-up file,
// and the set-up window does not come up beside it.
TEST_F(MenuPrinTest, TakesCaminhoIniInAnyLetterCase) {
    TestDatabase banco;
    // Written under a different spelling, so the lookup must ignore letter case.
    base::gravarCaminhoIni(beside.path() / "Caminho.INI", {banco.path().string(), "SYSDBA", "masterkey"});

    ASSERT_TRUE(menu.FormCreate());

    EXPECT_EQ(confMostrada, 0);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(menu.cnQuorvan().connected());
    EXPECT_EQ(menu.cnQuorvan().params().database, banco.path().string());
    // No lower-case caminho.ini was created alongside the existing one.
    EXPECT_FALSE(std::filesystem::exists(beside.caminhoIni()));
}

TEST_F(MenuPrinTest, AsksForTheLocationFirstWhenCaminhoIniIsMissing) {
    TestDatabase banco;
    confPreenchida(banco.path().string(), "SYSDBA", ""); // an empty password

    ASSERT_TRUE(menu.FormCreate());

    EXPECT_EQ(confMostrada, 1);
    // Zero means the set-up window came up before any statement was sent.
    EXPECT_EQ(enviadosAntesDaConf, 0u);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(menu.cnQuorvan().connected());
    EXPECT_EQ(menu.cnQuorvan().params().password, "");
    const base::IniFile ini(beside.caminhoIni());
    EXPECT_EQ(ini.readString("DATABASEESTOQUE", "CAMINHO"), banco.path().string());
    // The password is stored encoded at 64 characters even when it is empty, and it decodes back
    // to "".
    EXPECT_EQ(ini.readString("DATABASEESTOQUE", "SENHA").size(), 64u);
    EXPECT_EQ(base::Decodifica(ini.readString("DATABASEESTOQUE", "SENHA")), "");
}

// The set-up window itself, typed into as a user would, feeds the start-up.
TEST_F(MenuPrinTest, TheSetUpWindowTypedIntoLetsTheConsoleStart) {
    TestDatabase banco;
    // The real window is driven by keys. Enter after the path and again on BitBtn1 moves focus on,
    // and the final user check shows that "SYSDBA" landed in the user field.
    preencheConf = [&] {
        app::ConfCaminhoIni conf(prompts, beside.caminhoIni());
        gui::TFConfCaminhoIni janela(conf);
        janela.show();
        QTest::keyClicks(janela.Caminho, QString::fromStdString(banco.path().string()));
        QTest::keyClick(janela.Caminho, Qt::Key_Return);
        QTest::keyClick(janela.BitBtn1, Qt::Key_Return);
        QTest::keyClicks(janela.focusWidget(), "SYSDBA");
        janela.BtOk->click();
        // Ok closes the window once the file is saved.
        EXPECT_FALSE(janela.isVisible());
    };

    ASSERT_TRUE(menu.FormCreate());
    EXPECT_EQ(confMostrada, 1);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(menu.cnQuorvan().params().user, "SYSDBA");
}

struct PartidaFalha {
    const char* nome;
    std::function<void()> prepara;
    // True for the cases where FormCreate must show the set-up window.
    bool conf; // the set-up window is shown
};

// A start-up that cannot connect shows the engine's reason and ends: no statement, no window.
TEST_F(MenuPrinTest, AFailedConnectionShowsTheReasonAndEnds) {
    // Builds a location of more than 4000 characters.
    const std::string longo = (beside.path() / std::string(4000, 'x')).string() + ".fdb";
    const std::vector<PartidaFalha> casos{
        {"set-up left with Sair", [] {}, true},
        {"wrong path", [this] { gravaIni((beside.path() / "nao-existe.fdb").string()); }, false},
        {"no CAMINHO key",
         [this] {
             base::IniFile ini(beside.caminhoIni());
             ini.writeString("DATABASEESTOQUE", "USUARIO", base::Codifica("SYSDBA", 32));
             ini.save();
         },
         false},
        {"blank-only location", [this] { confPreenchida("   ", "SYSDBA", "masterkey"); }, true},
        {"very long location", [this, longo] { gravaIni(longo); }, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case starts with no file, no prompts, no statements, a zero count and no set-up
        // hook.
        std::filesystem::remove(beside.caminhoIni());
        prompts.clear();
        enviados.clear();
        confMostrada = 0;
        preencheConf = nullptr;
        caso.prepara();

        EXPECT_FALSE(menu.FormCreate());

        EXPECT_EQ(confMostrada, caso.conf ? 1 : 0);
        // The expected reason is rebuilt from whatever file the case left behind. A missing file
        // and a missing CAMINHO key have their own texts; otherwise the engine's message for the
        // location that was read is used.
        const base::CaminhoIni lido = base::lerCaminhoIni(beside.caminhoIni());
        db::ConnectionParams tentativa;
        tentativa.database = lido.caminho;
        tentativa.user = lido.usuario;
        tentativa.password = lido.senha;
        // No file or no location in it is said as such; only a location reaches the server.
        const std::string motivo =
            !std::filesystem::exists(beside.caminhoIni())
                ? "Arquivo " + beside.caminhoIni().string() + " não encontrado."
            : lido.caminho.empty()
                ? "O arquivo " + beside.caminhoIni().string() +
                      " não informa o caminho do banco de dados: falta a chave CAMINHO da seção [DATABASEESTOQUE]."
                : serverMessage(tentativa);
        // A single Information prompt: the fixed prefix, a carriage return, then the reason.
        EXPECT_EQ(prompts.shown(), std::vector{testsupport::message(
                                       app::Icon::Information, "Informação",
                                       "Impossível conectar ao banco de dados pelo seguinte motivo: \r" + motivo)});
        EXPECT_FALSE(menu.cnQuorvan().connected());
        // A failed start sends no statement and opens no dataset.
        EXPECT_TRUE(enviados.empty());
        EXPECT_EQ(menu.acessos(), nullptr);
    }
}

TEST_F(MenuPrinTest, SairInTheSetUpWindowLeavesNoFile) {
    // The hook never calls BtOkClick, so nothing is saved and the start-up has no file to read.
    preencheConf = [this] {
        // The user closes the window without "&Ok".
        app::ConfCaminhoIni conf(prompts, beside.caminhoIni());
        conf.Caminho = "/dados/ERP.FDB";
    };
    EXPECT_FALSE(menu.FormCreate());
    EXPECT_FALSE(std::filesystem::exists(beside.caminhoIni()));
}

TEST_F(MenuPrinTest, MissingErpTablesStopTheStartUp) {
    // The Empty kind lacks the ERP tables, so opening Acessos fails. That engine error is shown
    // with the Error icon and "Erro" title, unchanged.
    TestDatabase vazio(TestDatabase::Kind::Empty);
    gravaIni(vazio.path().string());

    EXPECT_FALSE(menu.FormCreate());

    std::string motivo;
    try {
        vazio.connect()->execute("Select * From Acessos");
    } catch (const db::Error& error) {
        motivo = error.what();
    }
    ASSERT_FALSE(motivo.empty());
    EXPECT_EQ(prompts.shown(), std::vector{testsupport::message(app::Icon::Error, "Erro", motivo)});
    EXPECT_EQ(menu.acessos(), nullptr);
}

// Starts the window on a demo database.
class MenuPrinAtivoTest : public MenuPrinTest {
protected:
    // Writes caminho.ini for the demo database and starts the menu, so every test in this fixture
    // begins connected.
    void SetUp() override {
        MenuPrinTest::SetUp();
        gravaIni(banco.path().string());
        ASSERT_TRUE(menu.FormCreate());
    }

    TestDatabase banco;
};

struct Ativacao {
    app::LoginValues login;
    std::string filialMostrada; // whose name panel 0 shows
};

TEST_F(MenuPrinAtivoTest, EveryActivationShowsTheLoginValues) {
    const std::string primeira = menu.Filiais().field("CodEmpresa").asString();
    // With no login, the list keeps its first row. A known code moves it to that branch. The
    // unknown "99" leaves it on "02", the previous step's branch, and "01" then moves it on.
    const std::vector<Ativacao> passos{
        {{}, primeira}, // no login yet: the branch list stays on its first row
        {{"Casa Ipê Comércio", "MARIA", "15/09/2025", "02"}, "02"},
        {{"Casa Ipê Comércio", "MARIA", "15/09/2025", "99"}, "02"}, // unknown branch: the row stays
        {{"Casa Ipê Comércio", "JOSE", "16/09/2025", "01"}, "01"},
    };
    for (const auto& passo : passos) {
        SCOPED_TRACE(passo.login.FilialLogin);
        app::loginValues() = passo.login;
        // Cleared so the test can see FormActivate set it to "INT".
        app::sistemaPrograma() = "";

        ASSERT_TRUE(menu.FormActivate());

        EXPECT_EQ(app::sistemaPrograma(), "INT");
        // The panels hold company/branch name, user, movement date, an empty panel and "INT".
        EXPECT_EQ(menu.statusPanels(),
                  (std::array<std::string, 5>{
                      passo.login.EmpresaLogin + "/" + nomeFilial(banco, passo.filialMostrada),
                      passo.login.UsuarioLogin, passo.login.DataMovLogin, "", "INT"}));
    }
}

// A login window that logs a user in and counts what is asked of it.
class LoginFalso : public app::LoginWindow {
public:
    // Counts its showings, runs the given action while it is up, then sets fixed login values and
    // returns whether the user got in.
    LoginFalso(int& mostras, std::function<void()> durante, bool entra)
        : mostras_(mostras), durante_(std::move(durante)), entra_(entra) {}
    bool showModal() override {
        ++mostras_;
        durante_();
        app::loginValues() = {"Casa Ipê", "MARIA", "15/09/2025", "02"};
        return entra_;
    }

private:
    int& mostras_;
    std::function<void()> durante_;
    bool entra_;
};

TEST_F(MenuPrinAtivoTest, TheLoginIsShownOnceAtTheFirstActivation) {
    int criados = 0;
    int mostras = 0;
    // The login's own success activates the main window again while the login is still up.
    menu.setLoginFactory([&](const app::ContextoJanela&) {
        ++criados;
        return std::make_unique<LoginFalso>(
            mostras, [&] { EXPECT_TRUE(menu.FormActivate()); }, true);
    });

    // Three outer activations and one nested inside the login still create and show the login only
    // once.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(menu.FormActivate());

    EXPECT_EQ(criados, 1);
    EXPECT_EQ(mostras, 1);
    EXPECT_TRUE(menu.loginShown());
    // The login window is kept after it closes.
    EXPECT_NE(menu.loginWindow(), nullptr);
    // The panels show the values the login set, with branch "02".
    EXPECT_EQ(menu.statusPanels()[0], "Casa Ipê/" + nomeFilial(banco, "02"));
    EXPECT_EQ(menu.statusPanels()[1], "MARIA");
}

TEST_F(MenuPrinAtivoTest, ALoginThatFailsEndsTheProgram) {
    int mostras = 0;
    menu.setLoginFactory([&](const app::ContextoJanela&) {
        return std::make_unique<LoginFalso>(
            mostras, [] {}, false);
    });
    // A login that returns false makes FormActivate return false, ending the program.
    EXPECT_FALSE(menu.FormActivate());
    EXPECT_EQ(mostras, 1);
}

TEST_F(MenuPrinAtivoTest, WithoutALoginTheWindowIsUsableAtOnce) {
    // No login factory is set, so no login window is created, yet activation counts as having
    // shown it.
    ASSERT_TRUE(menu.FormActivate());
    EXPECT_TRUE(menu.loginShown());
    EXPECT_EQ(menu.loginWindow(), nullptr);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(MenuPrinAtivoTest, PermissionsFollowTheLoginButSairStaysAllowed) {
    int mudancas = 0;
    // Counts the permission-change notifications raised by the setPermitido loop below; the test
    // expects six.
    menu.setPermissionsChanged([&] { ++mudancas; });
    for (const auto& def : app::TabelaComandos)
        EXPECT_TRUE(menu.permitido(def.comando));
    for (const auto& def : app::TabelaComandos)
        menu.setPermitido(def.comando, false);
    for (const auto& def : app::TabelaComandos)
        EXPECT_EQ(menu.permitido(def.comando), def.comando == app::Comando::Sair);
    EXPECT_EQ(mudancas, 6);
}

TEST_F(MenuPrinAtivoTest, HandsItsWindowsAContextOfItsOwn) {
    // The context refers to the menu's own connection and prompts and to the global login values.
    const app::ContextoJanela contexto = menu.contexto();
    EXPECT_EQ(&contexto.conexao, &menu.cnQuorvan());
    EXPECT_EQ(&contexto.prompts, &prompts);
    EXPECT_EQ(&contexto.login, &app::loginValues());
    std::vector<std::string> relatados;
    app::setWindowShownReceiver([&](const std::string& legenda) { relatados.push_back(legenda); });
    // janelaMostrada forwards the caption to the receiver installed by setWindowShownReceiver.
    contexto.janelaMostrada("Configuração");
    // Removed so later tests get no stray reports.
    app::setWindowShownReceiver({});
    EXPECT_EQ(relatados, std::vector<std::string>{"Configuração"});
}

// What a closed window left running goes on until the frame closes, which stops it; the work
// that ended meanwhile is let go.
TEST_F(MenuPrinTest, KeepsTheWorkAClosedWindowLeftRunningUntilItCloses) {
    TestDatabase banco(TestDatabase::Kind::Empty);
    // This test's own attachment, which makes up the 1 in the final count.
    auto conexao = banco.connect();
    const auto anexacoes = [&] {
        return db::asInt(conexao->scalar("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"));
    };
    {
        MenuPrin quadro{prompts};
        auto rapido = std::make_unique<db::BackgroundWork>(banco.params(), [](db::Connection&) {});
        const auto* terminou = rapido.get();
        // Work that has already finished is let go when the next is kept, so only one remains in
        // the count.
        quadro.contexto().mantemEmSegundoPlano(std::move(rapido));
        while (!terminou->finished())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::atomic<bool> comecou = false;
        // This work loops forever on its own attachment, until something stops it.
        quadro.contexto().mantemEmSegundoPlano(
            std::make_unique<db::BackgroundWork>(banco.params(), [&](db::Connection& propria) {
                comecou = true;
                propria.execute("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                                "WHILE (1 = 1) DO I = MOD(I + 1, 1000); END");
            }));
        EXPECT_EQ(quadro.trabalhosEmSegundoPlano(), 1u);
        while (!comecou)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Two user attachments: this test's and the looping work's.
        EXPECT_EQ(anexacoes(), 2);
    }
    // Destroying the frame stopped the loop and detached it, leaving only the test's attachment.
    EXPECT_EQ(anexacoes(), 1);
}

} // namespace
