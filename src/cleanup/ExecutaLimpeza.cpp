#include "cleanup/ExecutaLimpeza.h"

#include "base/ComContexto.h"
#include "cleanup/ErroLimpeza.h"
#include "db/Error.h"
#include "db/TransactionScope.h"

#include <stdexcept>
#include <string>

namespace cleanup {
namespace {

// What a held customer's "nothing was changed" leaves out: the customers before it were.
constexpr std::string_view OQueFica =
    " Os clientes gravados antes deste ficam limpos; uma nova execução continua pelos demais.";

class Gravacao {
public:
    explicit Gravacao(db::Connection& conexao) : conexao_(conexao), releitura_(conexao), gravacao_(conexao) {
        releitura_.setSql(std::string(SelecaoClientes) + " Where CodCliente = :PCodCliente With Lock");
        gravacao_.setSql("Update Cliente Set Nome = :PNome, NomeFantasia = :PNomeFantasia, "
                         "Endereco = :PEndereco, Bairro = :PBairro, EnderecoCob = :PEnderecoCob, "
                         "BairroCob = :PBairroCob, EnderecoEnt = :PEnderecoEnt, BairroEnt = :PBairroEnt, "
                         "Email = :PEmail Where CodCliente = :PCodCliente");
        for (std::size_t i = 0; i < ColunasLimpas.size(); ++i)
            parametros_[i] = &gravacao_.param("P" + std::string(ColunasLimpas[i]));
    }

    // Cleans the customer as it is stored now, in a transaction of its own: the row is read
    // again under a lock (which waits for an ERP user's save and then takes the saved row), so
    // that what the ERP committed since the scan read it is cleaned, not overwritten with the
    // scan's copy. Returns false when the row is gone.
    bool grava(const std::string& codCliente, ClienteLido& atual) {
        try {
            return db::emUso("CLIENTE", [&] { return limpa(codCliente, atual); });
        } catch (const db::TabelaEmUso& e) {
            std::throw_with_nested(std::runtime_error(e.what() + std::string(OQueFica)));
        }
    }

private:
    bool limpa(const std::string& codCliente, ClienteLido& atual) {
        conexao_.startTransaction();
        db::TransactionScope transacao(conexao_);
        struct Fecha {
            db::Query& query;
            ~Fecha() {
                try {
                    query.close();
                } catch (...) {
                }
            }
        } fecha{releitura_};

        releitura_.param("PCodCliente") = codCliente;
        releitura_.open();
        const bool existe = !releitura_.eof();
        if (existe)
            LeCliente(releitura_, atual);
        releitura_.close();
        if (existe && atual.mudaAlgum()) {
            for (std::size_t i = 0; i < ColunasLimpas.size(); ++i) {
                if (atual.nulos[i])
                    parametros_[i]->clear();
                else
                    *parametros_[i] = atual.limpos[i];
            }
            gravacao_.param("PCodCliente") = codCliente;
            gravacao_.execute();
        }
        transacao.commit();
        return existe;
    }

    db::Connection& conexao_;
    db::Query releitura_;
    db::Query gravacao_;
    std::array<db::Param*, ColunasLimpas.size()> parametros_{};
};

} // namespace

ResultadoLimpeza ExecutaLimpeza(db::Connection& conexao, const ProgressoLimpeza& progresso) {
    return base::comContexto<ErroLimpeza>(std::string(PrefixoErroGravacao), [&] {
        Gravacao gravacao(conexao);
        ResultadoLimpeza resultado;
        ClienteLido atual;
        PercorreClientes(
            conexao,
            [&](const ClienteLido& lido) {
                if (!lido.mudaAlgum()) {
                    resultado.conta(lido);
                    return;
                }
                if (gravacao.grava(lido.codCliente, atual))
                    resultado.conta(atual);
                else
                    ++resultado.clientes;
            },
            progresso);
        return resultado;
    });
}

} // namespace cleanup
