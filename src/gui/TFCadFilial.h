#pragma once

#include "app/ContextoJanela.h"
#include "registry/CadFilial.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace gui {

class KeyPreview;

// "Filiais para Sincronização": ticks the branches (or branch and POS machine pairs) that are
// targets of synchronisation. A form over registry::CadFilial; opened modally, freed on close.
class TFCadFilial : public QDialog {
public:
    explicit TFCadFilial(const app::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFCadFilial() override;

    QLineEdit* edtFilial;
    QComboBox* cmbFilial;
    QComboBox* cmbCodMaquina;
    QPushButton* btnAdicionar;
    QListWidget* Lista;
    QCheckBox* chkMarcar;
    QPushButton* BtOk;
    QPushButton* BtCancelar;

    void btnAdicionarClick();
    void chkMarcarClick();
    void BtOkClick();
    void BtCancelarClick();

    registry::CadFilial& logica() { return *logica_; }
    const KeyPreview& keyPreview() const { return *keyPreview_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void copiaCampos();
    void mostraCampos();
    void mostraLista();
    void saiDoCampo(QWidget* campo);

    app::ContextoJanela contexto_;
    std::unique_ptr<registry::CadFilial> logica_;
    QWidget* painel_;
    KeyPreview* keyPreview_;
};

} // namespace gui
