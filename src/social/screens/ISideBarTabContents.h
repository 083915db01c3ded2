#pragma once

namespace bramble {

/// What a tab of the side bar shows. Its origin is the middle of its top edge, it is 400 wide, and the message
/// "SetHeight" tells it how far down it reaches.
class ISideBarTabContents {
public:
    virtual ~ISideBarTabContents() = default;
    virtual void RefreshContents() = 0;
};

}  // namespace bramble
