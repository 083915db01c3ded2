/*
 * Gives headers the component base and the bare names of widgets, symbols and templates, so that a
 * change to one of those classes does not rebuild each header that merely refers to it. Code that
 * calls a member of one, derives from it or needs its size must include the real header too, as
 * the bars' sources do.
 */
#pragma once

#include "platform/scene/Component.h"

namespace bramble {

// For the headers of screens, whose fields only name these.
class AnimatedCappedNumber;
class BuildingTemplate;
class ButtonWidget;
class Camera;
class CheckboxSymbol;
class CheckboxWidget;
class ClipPanel;
class CountdownLabel;
class CurrencyBarSymbol;
class CurrencyButtonSymbol;
class CurrencyLabelSymbol;
class DialogPaneSymbol;
class DragPanelPaginator;
class EntityTemplate;
class EntityVariationTemplateWrapper;
class FlexTable;
class GridLayout;
class InputWidget;
class ItemPortraitSymbol;
class LabelWidget;
class LabelWithIconSymbol;
class MoreInfoButtonSymbol;
class NoContentSwitcher;
class PlayerLevelSymbol;
class ProgressBarPlaceholder;
class ProgressBarSymbol;
class ProgressBarViewComp;
class ScaleToFitUISprite;
class SimpleButtonSymbol;
class SimpleLabelSymbol;
class SliderWidget;
class SpriteWidget;
class StarLevelsSymbol;
class TabPanel;
class TableLayout;
class Texture;
class TextureWidget;
class TileEntity;
class TroopDisplaySymbol;
class TroopTemplate;
class UIDraggablePanel;
class UIImageWithPathSymbol;
class UserProfile;
class ViewAsset;

}  // namespace bramble
