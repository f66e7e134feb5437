// CDialog: a modal dialog built from a template, with its controls and handlers reached by id.
#pragma once

#include "control_host.h"
#include "dialog_template.h"

#include <QDialog>

#include <optional>

namespace orvo {

class CDialog : public QDialog, public CControlHost {
public:
    // The owner defaults to the application's main frame; the template's position is relative to it.
    explicit CDialog(const DialogTemplate& dialogTemplate, QWidget* owner = nullptr);
    ~CDialog() override;

    // Runs the dialog modally (or through the dialog answerer) and returns the id that ended it.
    int DoModal();
    int TemplateId() const { return m_templateId; }

protected:
    // Controls exist by then. True lets the framework put the focus on the first control.
    virtual bool OnInitDialog();
    virtual void OnOK();  // EndDialog(IDOK)
    void EndDialog(int result);

    bool OnUnhandledNotify(int id, Notify code) override;  // IDOK -> OnOK, IDCANCEL ends with IDCANCEL
    void reject() override;                                // Escape and the close box: IDCANCEL
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A dialog runs only through DoModal, which a test's dialog answerer can stand in for; the toolkit's own
    // ways of running or showing it would pass the answerer by.
    using QDialog::exec;
    using QDialog::open;
    using QWidget::show;

    void PlaceOnOwner(const DialogTemplate& dialogTemplate);
    void FocusFirstControl();
    void ShowAgain();

    int m_templateId;
    std::optional<int> m_endedWith;
};

}  // namespace orvo
