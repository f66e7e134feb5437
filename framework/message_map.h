// Handler tables: one static table per class binds (control id, notification) to a member handler.
#pragma once

namespace orvo {

enum class Notify { Clicked, DoubleClicked, TextChanged, LineUp, LineDown, OtherScroll };

// One row of a handler table. The handler takes nothing, or the control id and the notification
// (for scroll bars and handlers shared by several controls). Define the table inside a member
// function (usually the constructor) so that it may name protected and private handlers:
//   static const MessageEntry<CVolumeDlg> kMessages[] = {{1057, Notify::Clicked, &CVolumeDlg::OnMinus}};
//   BindMessages(this, kMessages);
template <class T> struct MessageEntry {
    using Plain = void (T::*)();
    using Coded = void (T::*)(int id, Notify code);

    constexpr MessageEntry(int controlId, Notify notification, Plain handler)
        : id(controlId), code(notification), plain(handler), coded(nullptr)
    {
    }
    constexpr MessageEntry(int controlId, Notify notification, Coded handler)
        : id(controlId), code(notification), plain(nullptr), coded(handler)
    {
    }

    int id;
    Notify code;
    Plain plain;
    Coded coded;

    void Call(T& self) const
    {
        if (plain != nullptr) {
            (self.*plain)();
        } else {
            (self.*coded)(id, code);
        }
    }
};

}  // namespace orvo
