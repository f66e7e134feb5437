// CFormView: the form built from a template, its initial update, and its print and preview commands.
#include "form_view.h"

#include "command_ids.h"
#include "document.h"
#include "peer_access.h"
#include "win_app.h"

#include <QKeyEvent>
#include <QPrinter>
#include <QPushButton>

namespace orvo {

namespace {

constexpr int kFormMargin = 4;  // dialog units right of and below the controls of a sizeless form

QSize FormSize(const DialogTemplate& formTemplate, const DialogUnits& units)
{
    return QSize(units.ToPixelsX(formTemplate.cx), units.ToPixelsY(formTemplate.cy));
}

// A job is titled after the document, as a print queue lists it and a PDF names itself.
QPrinter& TitledPrinter(CWinApp& app, const CFormView& view)
{
    QPrinter& printer = CWinApp::Internal::Printer(app);
    const CDocument* document = view.GetDocument();
    printer.setDocName(document != nullptr ? document->GetTitle() : QString());
    return printer;
}

void OnFilePrint(CFormView& view)
{
    if (CWinApp* app = CWinApp::Get()) RunPrintJob(view, TitledPrinter(*app, view), view.window());
}

void OnFilePrintPreview(CFormView& view)
{
    if (CWinApp* app = CWinApp::Get()) {
        const int pagesShown = CWinApp::Internal::PreviewPages(*app);
        CWinApp::Internal::SetPreviewPages(
            *app, RunPrintPreview(view, TitledPrinter(*app, view), pagesShown, view.window()));
    }
}

}  // namespace

CFormView::CFormView(const DialogTemplate& formTemplate, QWidget* parent)
    : QWidget(parent), CControlHost(static_cast<QWidget&>(*this), formTemplate),
      m_formSize(FormSize(formTemplate, GetDialogUnits())),
      m_bSizeless(formTemplate.cx == 0 && formTemplate.cy == 0)
{
    // The form never shrinks below its size: a smaller frame scrolls it instead.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

CFormView::~CFormView() = default;

// A template without a size asks for room for its controls and a margin right of and below them.
QSize CFormView::sizeHint() const
{
    if (!m_bSizeless) return m_formSize;
    const QRect margin = GetDialogUnits().ToPixels(0, 0, kFormMargin, kFormMargin);
    const QRect controls = childrenRect();
    return QSize(controls.right() + 1 + margin.width(), controls.bottom() + 1 + margin.height());
}

void CFormView::OnInitialUpdate() {}

bool CFormView::SaveModified()
{
    return true;
}

void CFormView::OnSaveModifiedCancelled() {}

bool CFormView::OnCommand(int /*id*/)
{
    return false;
}

bool CFormView::Internal::OnCommand(CFormView& view, int id)
{
    if (id == ID_FILE_PRINT) {
        OnFilePrint(view);
        return true;
    }
    if (id == ID_FILE_PRINT_PREVIEW) {
        OnFilePrintPreview(view);
        return true;
    }
    return view.OnCommand(id);
}

void CFormView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (enter && button != nullptr && button->parentWidget() == this && button->isEnabled()) {
        event->accept();
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CFormView::OnPreparePrinting(CPrintInfo& info)
{
    return DoPreparePrinting(info);
}

void CFormView::OnPrint(QPainter& /*painter*/, CPrintInfo& /*info*/) {}

bool CFormView::DoPreparePrinting(CPrintInfo& info)
{
    return PreparePrintingDialog(info, window());
}

}  // namespace orvo
