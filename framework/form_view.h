// CFormView: the frame's one view, a form built from a template, with the print commands and hooks.
#pragma once

#include "control_host.h"
#include "dialog_template.h"
#include "print_job.h"

#include <QSize>
#include <QWidget>

namespace orvo {

class CDocument;

class CFormView : public QWidget, public CControlHost, public CPrintHooks {
public:
    explicit CFormView(const DialogTemplate& formTemplate, QWidget* parent = nullptr);
    ~CFormView() override;

    // The document the view shows; a const view gives it read only.
    CDocument* GetDocument() { return m_pDocument; }
    const CDocument* GetDocument() const { return m_pDocument; }

    // The template's size; for a template of 0 x 0, the controls' extent and a margin of 4 dialog units.
    QSize sizeHint() const override;

    // The framework's own calls on the view (the document, the initial update, the question before leaving,
    // the print commands), declared in peer/peer_access.h, which only the framework can include.
    class Internal;

protected:
    // Sent by the framework after start-up, New and every successful open.
    virtual void OnInitialUpdate();
    // Asked before the document is left (Exit, the close box, New, Open, a recent file), ahead of the
    // document's own question: work the view holds that the document does not yet. False keeps everything as
    // it is; the base holds none and returns true.
    virtual bool SaveModified();
    // Told when the document's question, asked after this view's SaveModified let the document go, keeps it
    // after all (Cancel, or a save that failed or was cancelled): the view puts back what its own question
    // changed, so that the command leaves everything as it was. The base has nothing to put back.
    virtual void OnSaveModifiedCancelled();
    // A menu or accelerator command the framework does not handle itself; true when handled. The base
    // handles none.
    virtual bool OnCommand(int id);

    // The print hooks; the bases prepare through DoPreparePrinting and draw nothing.
    bool OnPreparePrinting(CPrintInfo& info) override;
    void OnPrint(QPainter& painter, CPrintInfo& info) override;
    bool DoPreparePrinting(CPrintInfo& info);

    // Return or Enter presses the push button that has the focus, as a form on the original platform does;
    // elsewhere the keys go on as before.
    void keyPressEvent(QKeyEvent* event) override;

private:
    CDocument* m_pDocument = nullptr;
    QSize m_formSize;
    bool m_bSizeless;
};

}  // namespace orvo
