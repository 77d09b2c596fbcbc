#pragma once

#include <QFrame>

class QLabel;

// A panel used as a button: bold caption, orange at rest, yellow under the mouse, aqua while a
// button is held down on it, yellow again on release. A release over the panel is a click.
class ButtonPanel : public QFrame {
  Q_OBJECT

 public:
  ButtonPanel(const QString& object_name, const QString& caption, QWidget* parent = nullptr);

  QLabel* Caption() const { return caption_; }
  QColor CaptionColor() const;

  static const QColor kRest, kHover, kPressed;

 signals:
  void clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetCaptionColor(const QColor& color);

  QLabel* caption_;
};
