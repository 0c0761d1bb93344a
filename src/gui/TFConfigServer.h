#pragma once

#include "app/ContextoJanela.h"
#include "config/ConfigServer.h"
#include "gui/TFrmProgressoControleAcesso.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;

namespace gui {

class KeyPreview;

// The configuration window: parameters, log options, the areas and tables that are
// synchronised, and the e-mail settings. Opening it brings the integration schema up to date
// behind the progress window. Its work is config::ConfigServer's; this form lays out the
// controls, copies what is typed into the logic and shows what the logic holds.
class TFConfigServer : public QDialog {
public:
    static constexpr int Largura = 557;
    static constexpr int Altura = 563;

    explicit TFConfigServer(const app::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFConfigServer() override;

    config::ConfigServer& logica() { return *logica_; }

    QLineEdit* edtItens;
    QLineEdit* edtQtdRegistrosFila;
    QCheckBox* Log;
    QCheckBox* LogCompl;
    QCheckBox* chkCadastrarTodasFiliaisCentralizador;
    QTabWidget* PageControl1;
    QWidget* TabFuncionalidades;
    QWidget* TabTabelas;
    QWidget* TabEmail;
    QListWidget* ListFunc;
    QLabel* lblFuncionalidade;
    QListWidget* ListaFuncTabela;
    QLabel* Label7;
    QListWidget* ListTables;
    QMenu* PopupMenu1;
    QLabel* lblAlertaEmail;
    QLineEdit* edtDestinatario;
    QPushButton* btnTesteEmail;
    QLineEdit* edtRemetente;
    QCheckBox* chkCriptoSSL;
    QLineEdit* edtSMTP;
    QLineEdit* edtPortaEmail;
    QCheckBox* chkAutenticado;
    QLineEdit* edtUsuarioEmail;
    QLineEdit* edtSenhaEmail;
    QCheckBox* chkEnviarEmailSuporte;
    QLabel* lblEmailSuporte;
    QLineEdit* edtEmailSuporte;
    QLabel* lblAvisoEmailSuporte;
    QLabel* lblIntegracaoTributaria;
    QPushButton* btnVisualizarTabelas;
    QPushButton* BtCancelar;
    QPushButton* BtOk;

    void BtOkClick();
    void BtCancelarClick();
    void btnTesteEmailClick();
    void btnVisualizarTabelasClick();
    void MarcarTodas1Click();
    void DesmarcarTodas1Click();
    void PageControl1Change();

    const KeyPreview& keyPreview() const { return *keyPreview_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void done(int resultado) override;

private:
    void montaTela();
    void liga();
    void paraLogica();
    void daLogica();
    void mostraListas();
    void habilitaCampos();
    QWidget* campo(config::ConfigServer::Campo campo) const;
    void trabalhando(const std::function<void()>& trabalho);

    const app::ContextoJanela contexto_; // a copy: the caller's context may be a temporary
    AvancaProgresso progresso_;
    std::unique_ptr<config::ConfigServer> logica_;
    KeyPreview* keyPreview_ = nullptr;
    bool preenchendo_ = false;
    bool fechada_ = false;
    bool validando_ = false;
};

} // namespace gui
