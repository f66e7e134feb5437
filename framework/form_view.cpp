// CFormView: the form built from a template, its initial update, and its print and preview commands.
#include "form_view.h"

#include "command_ids.h"
#include "win_app.h"

namespace {

QSize FormSize(const DialogTemplate& formTemplate) {
  const DialogUnits units(TemplateFont(formTemplate.fontName, formTemplate.fontPoints));
  return QSize(units.ToPixelsX(formTemplate.cx), units.ToPixelsY(formTemplate.cy));
}

}  // namespace

CFormView::CFormView(const DialogTemplate& formTemplate, QWidget* parent)
    : QWidget(parent), CControlHost(static_cast<QWidget&>(*this), formTemplate), m_formSize(FormSize(formTemplate)) {}

CFormView::~CFormView() = default;

void CFormView::OnInitialUpdate() {}

bool CFormView::OnCommand(int id) {
  if (id == ID_FILE_PRINT) {
    OnFilePrint();
    return true;
  }
  if (id == ID_FILE_PRINT_PREVIEW) {
    OnFilePrintPreview();
    return true;
  }
  return false;
}

void CFormView::OnFilePrint() {
  if (CWinApp* app = CWinApp::Get()) RunPrintJob(*this, app->GetPrinter(), window());
}

void CFormView::OnFilePrintPreview() {
  if (CWinApp* app = CWinApp::Get()) {
    app->SetPreviewPages(RunPrintPreview(*this, app->GetPrinter(), app->GetPreviewPages(), window()));
  }
}

bool CFormView::OnPreparePrinting(CPrintInfo& info) { return DoPreparePrinting(info); }

void CFormView::OnBeginPrinting(QPainter& /*painter*/, CPrintInfo& /*info*/) {}

void CFormView::OnEndPrinting(QPainter& /*painter*/, CPrintInfo& /*info*/) {}

void CFormView::OnPrint(QPainter& /*painter*/, CPrintInfo& /*info*/) {}

bool CFormView::DoPreparePrinting(CPrintInfo& info) { return PreparePrintingDialog(info, window()); }
