/*
 * Runs an aiosmtpd-based Python script as the test SMTP server. The constructor turns the options
 * into command-line flags, forks the interpreter, and waits up to 30 s for the script to write its
 * port file. mensagens reads every .msg record in the shared folder, along with its .eml twin as
 * raw bytes, and tentativasLogin reads auth.log. The destructor terminates the child, and
 * portaLivre asks the kernel for an unused loopback port.
 */
#include "support/ServidorSmtp.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifndef INTEGWEB_SERVIDOR_SMTP_SCRIPT
#error "INTEGWEB_SERVIDOR_SMTP_SCRIPT must name tests/support/servidor_smtp.py"
#endif

namespace testsupport {
namespace {

// The Debian interpreter: a python3 earlier on PATH may lack the aiosmtpd package.
constexpr const char* interpretador = "/usr/bin/python3";

// A record is "key: value" lines up to the first empty line, then the body. The keys sessao, tls,
// usuario, envelope-de and envelope-para fill the envelope fields, with envelope-para repeated
// once per recipient. Any other key is stored as a header, and a later repeat replaces the earlier
// value. A line without ": " gets an empty value.
MensagemRecebida leMensagem(const std::filesystem::path& arquivo) {
    MensagemRecebida m;
    std::istringstream in(readFile(arquivo));
    std::string linha;
    while (std::getline(in, linha) && !linha.empty()) {
        const auto doisPontos = linha.find(": ");
        const std::string chave = linha.substr(0, linha.find(':'));
        const std::string valor = doisPontos == std::string::npos ? "" : linha.substr(doisPontos + 2);
        if (chave == "sessao")
            m.sessao = valor;
        else if (chave == "tls")
            m.tls = valor == "1";
        else if (chave == "usuario")
            m.usuario = valor;
        else if (chave == "envelope-de")
            m.envelopeDe = valor;
        else if (chave == "envelope-para")
            m.envelopePara.push_back(valor);
        else
            m.cabecalhos[chave] = valor;
    }
    std::ostringstream resto;
    resto << in.rdbuf();
    m.corpo = resto.str();
    // The raw bytes sit beside the record under the same name with extension .eml;
    // replace_extension changes the path in place, hence the copy.
    auto bruto = arquivo;
    m.bruto = readFile(bruto.replace_extension(".eml"));
    return m;
}

} // namespace

ServidorSmtp::ServidorSmtp(OpcoesServidorSmtp opcoes) : opcoes_(std::move(opcoes)), pasta_("integweb-smtp") {
    const auto arquivoPorta = pasta_ / "porta";
    std::vector<std::string> args = {interpretador, INTEGWEB_SERVIDOR_SMTP_SCRIPT,
                                     "--dir",       pasta_.path().string(),
                                     "--port-file", arquivoPorta.string()};
    if (opcoes_.starttls)
        args.push_back("--starttls");
    // The password flag is sent only together with a user, so an empty usuario passes neither
    // flag.
    if (!opcoes_.usuario.empty())
        args.insert(args.end(), {"--user", opcoes_.usuario, "--password", opcoes_.senha});
    if (!opcoes_.recusa.empty())
        args.insert(args.end(), {"--refuse", opcoes_.recusa});

    // execv needs mutable char pointers; they point into args, which stays alive until exec
    // replaces the child's image.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("cannot start the SMTP test server");
    if (pid_ == 0) {
        // This is set only in the child, so the test process's own environment is unchanged.
        setenv("PYTHONWARNINGS", "ignore", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The port file's existence is the readiness signal. While waiting, a child that has already
    // exited means the script failed; WNOHANG reaps it without blocking.
    while (!std::filesystem::exists(arquivoPorta)) {
        int estado = 0;
        if (waitpid(pid_, &estado, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error(
                "the SMTP test server ended before answering (is python3-aiosmtpd installed?)");
        }
        // After 30 s the child is killed and reaped before throwing, because a throwing
        // constructor runs no destructor.
        if (std::chrono::steady_clock::now() > limite) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            throw std::runtime_error("the SMTP test server did not answer in time");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    porta_ = std::stoi(readFile(arquivoPorta));
}

ServidorSmtp::~ServidorSmtp() {
    // Only a started child is signalled, and it is then waited for so that no zombie is left.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

std::vector<MensagemRecebida> ServidorSmtp::mensagens() const {
    std::vector<std::filesystem::path> arquivos;
    for (const auto& e : std::filesystem::directory_iterator(pasta_.path()))
        if (e.path().extension() == ".msg")
            arquivos.push_back(e.path());
    std::sort(arquivos.begin(), arquivos.end());
    std::vector<MensagemRecebida> out;
    for (const auto& a : arquivos)
        out.push_back(leMensagem(a));
    return out;
}

std::vector<TentativaLogin> ServidorSmtp::tentativasLogin() const {
    std::vector<TentativaLogin> out;
    std::ifstream in(pasta_ / "auth.log");
    std::string sessao, tls, usuario, ok;
    // Each auth.log line holds four whitespace-separated fields. substr(5) drops the first five
    // characters of the third field, and reading stops at the first line that doesn't fit.
    while (in >> sessao >> tls >> usuario >> ok)
        out.push_back({tls == "tls=1", usuario.substr(5), ok == "ok=1"});
    return out;
}

int portaLivre() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    // With sin_port left at 0, the kernel picks an unused port, which getsockname reads back;
    // after close, nothing listens there.
    bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
    getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    close(s);
    return ntohs(endereco.sin_port);
}

} // namespace testsupport
