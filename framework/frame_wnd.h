// CFrameWnd: the main frame with the menu, the accelerators, the icon and one view; command routing.
#pragma once

#include "menu_template.h"
#include "window_placement.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>

#include <map>
#include <vector>

class QAction;
class QCloseEvent;
class QMenu;
namespace orvo {

class CDocument;
class CFormView;

class CFrameWnd : public QMainWindow {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    bool GetWindowPlacement(WindowPlacement& placement) const;
    bool SetWindowPlacement(const WindowPlacement& placement);
    bool IsZoomed() const;

    // A menu or accelerator command: the view, then the document, then the application; true when handled.
    // Tests send commands through it as the menu does.
    bool RouteCommand(int id);

    // A menu item whose text and state follow the application (Undo and Redo name their step): its name
    // from the menu, then `detail` after a blank when there is one, and whether it can be chosen; its keys
    // stay. False when no item carries the command.
    bool SetCommandItem(int command, const QString& detail, bool enabled);

    // The framework's own calls on the frame (building, showing and filling it, its caption), declared in
    // peer/peer_access.h, which only the framework can include.
    class Internal;

protected:
    // Called once after the frame is built and before it is shown; false fails the creation.
    virtual bool OnCreate();
    // Called on every close request; the base asks about unsaved work (the main frame's view and document),
    // then lets the framework close the frame and end the application.
    virtual void OnClose();

    void closeEvent(QCloseEvent* event) override;

private:
    using KeysByCommand = std::map<int, QList<QKeySequence>>;
    static KeysByCommand KeysOf(const AcceleratorTable& accelerators);
    void BuildMenu(const MenuTemplate& menu, KeysByCommand& keys);
    void FillPopup(QMenu& popup, const MenuItemTemplate& item, KeysByCommand& keys);
    void BindRemainingKeys(const KeysByCommand& keys);
    QAction* MakeCommandAction(const QString& text, int command);

    CFormView* m_pView = nullptr;
    CDocument* m_pDocument = nullptr;
    QString m_strWindowTitle;
    QMenu* m_pRecentMenu = nullptr;  // the pop-up that holds the recent files
    QAction* m_pRecentPlaceholder = nullptr;
    std::vector<QAction*> m_recentActions;
    struct CommandItem {
        QAction* action;
        QString name;  // the item's text from the menu, up to the keys
    };
    std::map<int, CommandItem> m_commandItems;
    unsigned m_placementFlags = 0;
    unsigned m_showCmd = SW_SHOWNORMAL;  // of the last placement set, used when the frame is shown
    bool m_bCloseApproved = false;
};

}  // namespace orvo
