// The box the user sees, behind AfxMessageBox: the framework shows it where no answerer is installed.
#pragma once

#include <QMessageBox>

class QCloseEvent;
class QKeyEvent;

namespace orvo {

struct MessageBoxRequest;

// A box with Yes and No must be answered with one of them: Escape and the close box do nothing there,
// where the toolkit would take either for No.
class CMessageBoxWidget : public QMessageBox {
public:
    explicit CMessageBoxWidget(const MessageBoxRequest& request);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void MakeRoomForCaption();

    bool m_bMustAnswer;
};

}  // namespace orvo
