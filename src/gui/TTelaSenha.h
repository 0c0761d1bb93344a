#pragma once

#include "login/SenhaIni.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace gui {

class DateMaskEdit;
class KeyPreview;
class ListaLookup;
class RotuloClicavel;
class TTempoOcioso;

// "Senha Inicial": the login window. A borderless box that shows its fields 150 ms after it
// appears, checks each field when it is left with Enter, and logs in on OK. It is created once
// and kept: the idle lock shows it again, locked to the same user. Everything it decides comes
// from its logic (login::SenhaIni); the form copies the fields in before each step and shows
// what the logic left in them after it.
class TTelaSenha : public QDialog, public login::TelaSenha {
public:
    static constexpr int Largura = 682;
    static constexpr int Altura = 418;
    static constexpr int EsperaLayout = 150;

    // Makes the window's logic, given the window it works through.
    using FabricaLogica = std::function<std::unique_ptr<login::SenhaIni>(login::TelaSenha& tela)>;
    // Opens the password change for the logic's user; a changed password goes back to the logic.
    using AlteraSenhaDialog = std::function<void(TTelaSenha& janela)>;

    explicit TTelaSenha(const FabricaLogica& fabrica, QWidget* parent = nullptr);
    ~TTelaSenha() override;

    QLabel* imgSistema;
    QLabel* lbSistema;
    QLabel* LbEmpresa;
    QLabel* Label2;
    QLineEdit* Usuario;
    QLabel* Label3;
    QLineEdit* Senha;
    QLabel* Label1;
    DateMaskEdit* DataMov;
    QLabel* Label5;
    QLineEdit* CodEmpresa;
    ListaLookup* MostraEmpresa;
    QPushButton* BtOk;
    QPushButton* BtCancelar;
    QPushButton* BtReativarLeitor;
    QLabel* LbAguardaLeitor;
    RotuloClicavel* Image1;
    RotuloClicavel* lblinformacoes;
    // The caption while it says something else than "Senha Inicial" (the access levels
    // loading): the window has no title bar to show it in.
    QLabel* LbCaption;
    QTimer* Timer1;
    TTempoOcioso* TempoOcioso1;

    login::SenhaIni& logica() { return *logica_; }
    KeyPreview& keyPreview() { return *keyPreview_; }

    // The handlers, as the window's events call them.
    void BtOkClick();
    void BtCancelarClick();
    void BtReativarLeitorClick();
    void Image1Click();
    void lblinformacoesClick();
    void Timer1Timer();
    void TempoOcioso1Ocioso();

    // What opening a document means (the desktop's default handler unless told otherwise).
    void setAbreEndereco(std::function<void(const std::string&)> abre) { abreEndereco_ = std::move(abre); }
    // Shows the password change (the "Altera Senha" window unless told otherwise).
    void setAlteraSenha(AlteraSenhaDialog dialogo) { alteraSenha_ = std::move(dialogo); }

    // Applies what the logic left in its fields to the widgets.
    void aplica();

    // login::TelaSenha
    std::string caption() const override;
    void setCaption(const std::string& caption) override;
    void processaMensagens() override;
    void beep() override;
    void esconde() override;
    void desativaTempoOcioso() override;
    void ativaTempoOcioso(std::uint32_t milissegundos) override;
    bool listaTemFoco() const override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void criaControles();
    void ligaEventos();
    bool teclaPrevia(int tecla);
    // Copies the fields into the logic, runs the step, shows the result; an escaping error is
    // shown and the window stays usable.
    void executa(const std::function<void()>& passo);
    void copia();
    QWidget* controle(login::SenhaIni::Campo campo) const;
    void preencheFiliais();

    std::unique_ptr<login::SenhaIni> logica_;
    KeyPreview* keyPreview_ = nullptr;
    std::function<void(const std::string&)> abreEndereco_;
    AlteraSenhaDialog alteraSenha_;
    std::string caption_;
    bool ativadaDesdeShow_ = false;
    bool fechando_ = false;
};

} // namespace gui
