/*
 * Runs a Python HTTP server script as a child process and reads back what it recorded. The
 * constructor forks the interpreter with the script and a private folder, then takes the port from
 * the first line the child prints; it fails if no port arrives. requisicoes parses the .req files
 * found in that folder, and aguarda polls them until enough have arrived. para and the destructor
 * end the child.
 */
#include "support/ServidorHttp.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {
namespace {

// Parses one recorded file: a request line, then "Name: value" header lines up to the first blank
// line, then the body. Header names are lowercased so lookups don't depend on the client's casing,
// and a repeated name keeps its last value.
RequisicaoRecebida leRequisicao(const std::filesystem::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::stringstream conteudo;
    conteudo << in.rdbuf();
    const std::string texto = conteudo.str();
    RequisicaoRecebida r;
    const std::size_t fimCabecalhos = texto.find("\n\n");
    std::istringstream linhas(texto.substr(0, fimCabecalhos));
    std::string linha;
    std::getline(linhas, linha);
    const std::size_t espaco = linha.find(' ');
    r.metodo = linha.substr(0, espaco);
    // Everything after the first space is the target; for example, "GET /a?b=1" gives method "GET"
    // and target "/a?b=1".
    r.alvo = linha.substr(espaco + 1);
    while (std::getline(linhas, linha)) {
        const std::size_t doisPontos = linha.find(": ");
        std::string nome = linha.substr(0, doisPontos);
        std::transform(nome.begin(), nome.end(), nome.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        r.cabecalhos[nome] = linha.substr(doisPontos + 2);
    }
    r.corpo = texto.substr(fimCabecalhos + 2);
    return r;
}

} // namespace

std::string RequisicaoRecebida::cabecalho(const std::string& nome) const {
    const auto it = cabecalhos.find(nome);
    // An absent header reads as an empty string, the same as a header sent empty.
    return it == cabecalhos.end() ? std::string{} : it->second;
}

ServidorHttp::ServidorHttp() {
    int saida[2];
    if (::pipe(saida) != 0)
        throw std::runtime_error("pipe");
    const std::string script = INTEGWEB_TESTSUPPORT_DIR "/servidor_http.py";
    const std::string pasta = pasta_.path().string();
    pid_ = ::fork();
    // In the child, stdout becomes the pipe's write end, so the script's first printed line
    // reaches the parent; status 127 marks a failed exec.
    if (pid_ == 0) {
        ::dup2(saida[1], STDOUT_FILENO);
        ::close(saida[0]);
        ::close(saida[1]);
        ::execl("/usr/bin/python3", "python3", script.c_str(), pasta.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(saida[1]);
    // Reads byte by byte up to the first newline. The parent has closed its own write end, so a
    // child that exits without printing makes read return 0, and the loop stops instead of
    // blocking.
    std::string linha;
    char c;
    while (::read(saida[0], &c, 1) == 1 && c != '\n')
        linha += c;
    ::close(saida[0]);
    // No line at all leaves port 0, which counts as a failed start. The child is stopped before
    // throwing, because no destructor runs for a constructor that throws.
    porta_ = linha.empty() ? 0 : std::stoi(linha);
    if (porta_ == 0) {
        para();
        throw std::runtime_error("O servidor HTTP de teste não iniciou.");
    }
}

ServidorHttp::~ServidorHttp() {
    para();
}

void ServidorHttp::para() {
    // Resetting pid_ to -1 makes later calls do nothing, including the destructor's call after an
    // explicit para().
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string ServidorHttp::url() const {
    return "http://127.0.0.1:" + std::to_string(porta_);
}

std::vector<RequisicaoRecebida> ServidorHttp::requisicoes() const {
    std::vector<std::filesystem::path> arquivos;
    for (const auto& entrada : std::filesystem::directory_iterator(pasta_.path()))
        if (entrada.path().extension() == ".req")
            arquivos.push_back(entrada.path());
    // Directory iteration has no set order; sorting by file name gives a stable one.
    std::sort(arquivos.begin(), arquivos.end());
    std::vector<RequisicaoRecebida> lista;
    for (const auto& arquivo : arquivos)
        lista.push_back(leRequisicao(arquivo));
    return lista;
}

std::vector<RequisicaoRecebida> ServidorHttp::aguarda(std::size_t quantas,
                                                      std::chrono::milliseconds limite) const {
    const auto fim = std::chrono::steady_clock::now() + limite;
    auto lista = requisicoes();
    // Polls every 20 ms. On timeout it returns whatever has arrived, possibly fewer than quantas,
    // so callers must check the size.
    while (lista.size() < quantas && std::chrono::steady_clock::now() < fim) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        lista = requisicoes();
    }
    return lista;
}

} // namespace testsupport
