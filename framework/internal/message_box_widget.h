// The box the user sees, behind AfxMessageBox: the framework shows it where no answerer is installed.
#pragma once

#include <QMessageBox>

class QCloseEvent;
class QKeyEvent;

namespace orvo {

// The toolkit's box with Yes, else OK, as its default button, wide enough for its caption. A box with neither
// OK nor Cancel (Yes and No) must be answered with one of its buttons: Escape and the close box do nothing
// there, where the toolkit would take either for No.
class CMessageBoxWidget : public QMessageBox {
public:
    CMessageBoxWidget(Icon icon, const QString& caption, const QString& text, StandardButtons buttons,
                      QWidget* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void MakeRoomForCaption();

    bool m_bMustAnswer;
};

}  // namespace orvo
