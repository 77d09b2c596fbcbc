/*
 * A QFrame that works as a clickable button. It fills a grey background, holds a bold, centred,
 * word-wrapped caption label, and recolours the caption from its enter, leave, press and release
 * events. The clicked signal comes only from the release handler.
 */
#include "app/button_panel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

const QColor ButtonPanel::kRest(255, 128, 0);
const QColor ButtonPanel::kHover(255, 255, 0);
const QColor ButtonPanel::kPressed(0, 255, 255);

ButtonPanel::ButtonPanel(const QString& object_name, const QString& caption, QWidget* parent)
    : QFrame(parent), caption_(new QLabel(caption, this)) {
  setObjectName(object_name);
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, QColor(85, 85, 85));
  setPalette(background);
  setCursor(Qt::PointingHandCursor);

  // The label's name is derived from the panel's: "Run" gives "RunCaption".
  caption_->setObjectName(object_name + "Caption");
  caption_->setAlignment(Qt::AlignCenter);
  caption_->setWordWrap(true);
  QFont bold = caption_->font();
  bold.setBold(true);
  caption_->setFont(bold);
  // The caption must not swallow the mouse: the panel colours itself.
  caption_->setAttribute(Qt::WA_TransparentForMouseEvents);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(caption_);
  SetCaptionColor(kRest);
}

QColor ButtonPanel::CaptionColor() const { return caption_->palette().color(QPalette::WindowText); }

void ButtonPanel::SetCaptionColor(const QColor& color) {
  QPalette text = caption_->palette();
  text.setColor(QPalette::WindowText, color);
  caption_->setPalette(text);
}

void ButtonPanel::enterEvent(QEnterEvent* event) {
  SetCaptionColor(kHover);
  QFrame::enterEvent(event);
}

void ButtonPanel::leaveEvent(QEvent* event) {
  SetCaptionColor(kRest);
  QFrame::leaveEvent(event);
}

void ButtonPanel::mousePressEvent(QMouseEvent* event) {
  SetCaptionColor(kPressed);
  // Accepting the press keeps it from reaching the parent widget.
  event->accept();
}

void ButtonPanel::mouseReleaseEvent(QMouseEvent* event) {
  SetCaptionColor(kHover);
  event->accept();
  // Only a left-button release inside the panel's rectangle is a click; dragging off before
  // release only changes the colour.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}
