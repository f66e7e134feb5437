// CFrameWnd: the main frame's menu, accelerators, caption, recent-file entries, placement and command
// routing.
#include "frame_wnd.h"

#include "command_ids.h"
#include "document.h"
#include "form_scroll_area.h"
#include "form_view.h"
#include "peer_access.h"
#include "recent_file_list.h"
#include "template_text.h"
#include "win_app.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace orvo {

namespace {

// "&1 name": the number is the entry's mnemonic, so an ampersand in the name is doubled.
QString RecentEntryText(int index, QString name)
{
    // Must run before the number is joined on, or the mnemonic's own ampersand would be doubled as
    // well.
    name.replace(u'&', QLatin1String("&&"));
    // Index 0 with "R&D.txt" gives "&1 R&&D.txt". The name goes in last, so a "%2" inside a file
    // name stays as it is.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(name);
}

// The toolkit reads "[*]" in a title as the place of the modified mark; doubled, it shows as itself.
QString LiteralTitle(QString title)
{
    return title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

// Parsing a key text is costly and its result never changes, so each text is parsed once.
const QKeySequence& KeySequenceOf(std::string_view keys)
{
    // Map nodes do not move when others are added, so the references handed out stay valid. The
    // transparent less lets find take the string_view without building a string.
    static std::map<std::string, QKeySequence, std::less<>> parsed;
    if (const auto found = parsed.find(keys); found != parsed.end()) return found->second;
    return parsed.emplace(std::string(keys), QKeySequence(TemplateText(keys), QKeySequence::PortableText))
        .first->second;
}

// A menu item's text up to the tab is its name; the keys after it are the ones the menu shows.
QString ItemName(const QString& text)
{
    const qsizetype tab = text.indexOf(u'\t');
    return tab < 0 ? text : text.left(tab);
}

QKeySequence ShownKeys(const QString& text)
{
    const qsizetype tab = text.indexOf(u'\t');
    return tab < 0 ? QKeySequence() : QKeySequence(text.mid(tab + 1), QKeySequence::PortableText);
}

// The keys shown after the tab come first, so that the menu shows them where the tab put them; they work as
// the item says even where the accelerator table does not name them.
QList<QKeySequence> WithShownKeysFirst(QList<QKeySequence> keys, const QKeySequence& shown)
{
    if (shown.isEmpty()) return keys;
    keys.removeAll(shown);
    keys.prepend(shown);
    return keys;
}

// The flags count only for a minimized window: with WPF_RESTORETOMAXIMIZED it carries both states,
// so that restoring it brings it back maximized.
Qt::WindowStates StateOf(unsigned flags, unsigned showCmd)
{
    if (showCmd == SW_SHOWMAXIMIZED) return Qt::WindowMaximized;
    if (showCmd == SW_SHOWMINIMIZED) {
        return (flags & WPF_RESTORETOMAXIMIZED) != 0 ? (Qt::WindowMinimized | Qt::WindowMaximized)
                                                     : Qt::WindowMinimized;
    }
    return Qt::WindowNoState;
}

}  // namespace

CFrameWnd::CFrameWnd() : QMainWindow(nullptr) {}

CFrameWnd::~CFrameWnd() = default;

bool CFrameWnd::OnCreate()
{
    return true;
}

// Approval is a flag, not a return value: an override that returns without calling this base keeps
// the frame open. A frame that is not the application's main window is approved without a
// question.
void CFrameWnd::OnClose()
{
    CWinApp* app = CWinApp::Get();
    if (app != nullptr && app->GetMainWnd() == this && !CWinApp::Internal::SaveAllModified(*app)) return;
    m_bCloseApproved = true;
}

bool CFrameWnd::Internal::CreateFrame(CFrameWnd& frame, const MenuTemplate& menu,
                                      const AcceleratorTable& accelerators, const QIcon& icon,
                                      const QString& windowTitle, std::unique_ptr<CFormView> view,
                                      CDocument* document)
{
    frame.m_strWindowTitle = windowTitle;
    frame.m_pDocument = document;
    if (!icon.isNull()) frame.setWindowIcon(icon);
    KeysByCommand keys = KeysOf(accelerators);
    frame.BuildMenu(menu, keys);
    frame.BindRemainingKeys(keys);
    frame.m_pView = view.get();
    frame.setCentralWidget(new CFormScrollArea(view.release()));
    frame.resize(frame.sizeHint());
    UpdateFrameTitle(frame);
    return frame.OnCreate();
}

// Each command has one action in the whole window: a menu item carries its command's keys itself, so that
// they work whatever has the keyboard (the menu bar after Alt or Escape included) and a listener hears them
// as the item's key binding; only commands without an item get an action of the frame for their keys.
CFrameWnd::KeysByCommand CFrameWnd::KeysOf(const AcceleratorTable& accelerators)
{
    KeysByCommand keys;
    for (const AcceleratorTemplate& key : accelerators.keys)
        keys[key.command].append(KeySequenceOf(key.keys));
    return keys;
}

void CFrameWnd::BuildMenu(const MenuTemplate& menu, KeysByCommand& keys)
{
    for (const MenuItemTemplate& popup : menu.popups) {
        QMenu* bar = menuBar()->addMenu(TemplateText(popup.text));
        for (const MenuItemTemplate& item : popup.popup)
            FillPopup(*bar, item, keys);
    }
}

void CFrameWnd::FillPopup(QMenu& popup, const MenuItemTemplate& item, KeysByCommand& keys)
{
    if (item.IsSeparator()) {
        popup.addSeparator();
    } else if (!item.popup.empty()) {
        QMenu* sub = popup.addMenu(TemplateText(item.text));
        for (const MenuItemTemplate& subItem : item.popup)
            FillPopup(*sub, subItem, keys);
    } else {
        const QString text = TemplateText(item.text);
        QAction* action = MakeCommandAction(ItemName(text), item.command);
        action->setShortcuts(WithShownKeysFirst(keys[item.command], ShownKeys(text)));
        keys.erase(item.command);
        popup.addAction(action);
        m_commandItems.emplace(item.command, CommandItem{action, ItemName(text)});
        if (item.command == ID_FILE_MRU_FILE1) {
            m_pRecentMenu = &popup;
            m_pRecentPlaceholder = action;
            action->setEnabled(false);
        }
    }
}

void CFrameWnd::BindRemainingKeys(const KeysByCommand& keys)
{
    for (const auto& [command, sequences] : keys) {
        QAction* action = MakeCommandAction(QString(), command);
        action->setShortcuts(sequences);
        addAction(action);
    }
}

// The frame is the action's parent and deletes it. The command id is captured by value, so the
// action needs nothing else to find its route.
QAction* CFrameWnd::MakeCommandAction(const QString& text, int command)
{
    auto* action = new QAction(text, this);
    connect(action, &QAction::triggered, this, [this, command]() { RouteCommand(command); });
    return action;
}

// Rebuilds the entries from scratch on each call: old ones out, placeholder shown or hidden, new
// ones in.
void CFrameWnd::Internal::UpdateRecentFileMenu(CFrameWnd& frame, const QStringList& files)
{
    // A menu template without the recent-file item has nothing to fill.
    if (frame.m_pRecentMenu == nullptr) return;
    for (QAction* action : frame.m_recentActions) {
        frame.m_pRecentMenu->removeAction(action);
        action->deleteLater();  // the chosen entry may be the one whose signal runs this
    }
    frame.m_recentActions.clear();
    frame.m_pRecentPlaceholder->setVisible(files.isEmpty());
    const QStringList names = ShortRecentNames(files);
    for (int i = 0; i < files.size(); ++i) {
        // Position and command move together: the third file has i = 2, shows "&3" and sends
        // ID_FILE_MRU_FILE1 + 2. Inserting each before the placeholder keeps the list's order.
        QAction* action = frame.MakeCommandAction(RecentEntryText(i, names[i]), ID_FILE_MRU_FILE1 + i);
        frame.m_pRecentMenu->insertAction(frame.m_pRecentPlaceholder, action);
        frame.m_recentActions.push_back(action);
    }
}

// A document titled "Notes" in a frame named "Editor" gives "Notes - Editor"; with no document or
// an empty title the caption is "Editor" alone.
void CFrameWnd::Internal::UpdateFrameTitle(CFrameWnd& frame)
{
    const QString title =
        frame.m_pDocument == nullptr ? QString() : CDocument::Internal::Title(*frame.m_pDocument);
    const QString& windowTitle = frame.m_strWindowTitle;
    frame.setWindowTitle(
        LiteralTitle(title.isEmpty() ? windowTitle : title + QStringLiteral(" - ") + windowTitle));
}

// The first handler to return true ends the search, so a view can take a command before the
// document or application sees it.
bool CFrameWnd::RouteCommand(int id)
{
    if (m_pView != nullptr && CFormView::Internal::OnCommand(*m_pView, id)) return true;
    if (m_pDocument != nullptr && CDocument::Internal::OnCommand(*m_pDocument, id)) return true;
    CWinApp* app = CWinApp::Get();
    return app != nullptr && app->OnCommand(id);
}

bool CFrameWnd::SetCommandItem(int command, const QString& detail, bool enabled)
{
    const auto found = m_commandItems.find(command);
    if (found == m_commandItems.end()) return false;
    const CommandItem& item = found->second;
    item.action->setText(detail.isEmpty() ? item.name : item.name + u' ' + detail);
    item.action->setEnabled(enabled);
    return true;
}

bool CFrameWnd::GetWindowPlacement(WindowPlacement& placement) const
{
    const Qt::WindowStates state = windowState();
    placement = WindowPlacement{};
    // Tested before maximized because a minimized window can carry both bits; the second is then
    // kept as the restore flag.
    if ((state & Qt::WindowMinimized) != 0) {
        placement.showCmd = SW_SHOWMINIMIZED;
        if ((state & Qt::WindowMaximized) != 0) placement.flags = WPF_RESTORETOMAXIMIZED;
    } else if ((state & Qt::WindowMaximized) != 0) {
        placement.showCmd = SW_SHOWMAXIMIZED;
    }
    QRect normal = normalGeometry();
    // The normal geometry can be invalid, as for a window not yet shown; the current one then
    // stands in.
    if (!normal.isValid()) normal = geometry();
    placement.left = normal.left();
    placement.top = normal.top();
    // Right and bottom are one past the edge, unlike QRect::right(): left 100 and width 800 give
    // 900, from which SetWindowPlacement gets 800 back.
    placement.right = normal.left() + normal.width();
    placement.bottom = normal.top() + normal.height();
    return true;
}

bool CFrameWnd::SetWindowPlacement(const WindowPlacement& placement)
{
    const QRect normal(placement.left, placement.top, placement.right - placement.left,
                       placement.bottom - placement.top);
    // Back to normal first, so that the rectangle is applied to the restored window and not to a
    // maximized or minimized one.
    if (windowState() != Qt::WindowNoState) setWindowState(Qt::WindowNoState);
    // A rectangle without positive width and height leaves the present geometry alone; the show
    // state is still taken over.
    if (normal.isValid()) setGeometry(normal);
    m_placementFlags = placement.flags;
    m_showCmd = placement.showCmd;
    // A hidden frame only remembers the state, which ShowFrame applies later.
    if (isVisible()) setWindowState(StateOf(m_placementFlags, m_showCmd));
    return true;
}

bool CFrameWnd::IsZoomed() const
{
    return isMaximized() && !isMinimized();
}

void CFrameWnd::Internal::ShowFrame(CFrameWnd& frame)
{
    frame.setWindowState(StateOf(frame.m_placementFlags, frame.m_showCmd));
    frame.show();
}

void CFrameWnd::Internal::ActivateFrame(CFrameWnd& frame)
{
    // Clears the minimized bit alone, so a window that was maximized before comes back maximized.
    if (frame.isMinimized()) frame.setWindowState(frame.windowState() & ~Qt::WindowMinimized);
    frame.show();
    frame.raise();
    frame.activateWindow();
}

// Turns OnClose's flag into the answer to the toolkit: an ignored event keeps the window open, an
// accepted one lets it close.
void CFrameWnd::closeEvent(QCloseEvent* event)
{
    // Reset on every request, so an earlier approval cannot let a later, refused close through.
    m_bCloseApproved = false;
    OnClose();
    if (!m_bCloseApproved) {
        event->ignore();
        return;
    }
    event->accept();
    // The application hears of it only after approval, and only for its main window; closing
    // another frame does not end it.
    if (CWinApp* app = CWinApp::Get(); app != nullptr && app->GetMainWnd() == this)
        CWinApp::Internal::OnMainFrameClosed(*app);
}

}  // namespace orvo
