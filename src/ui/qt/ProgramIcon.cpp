/*
 * Paints the program icon into a transparent square image from the shape and colour constants in
 * icon::. The cloud is drawn first as the union of its ellipses and a rounded base, then the
 * folder tab, the folder body and the folder line strokes. Each shape covers the ones painted
 * before it, so this order decides what stays visible.
 */
#include "ui/qt/ProgramIcon.h"

#include "ui/ProgramIconShapes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lindquay {
namespace {

QRectF rectOf(const icon::Ellipse& shape) {
    return {shape.left, shape.top, shape.width, shape.height};
}

QRectF rectOf(const icon::RoundedRect& shape) {
    return {shape.left, shape.top, shape.width, shape.height};
}

void drawRoundedRect(QPainter& painter, const icon::RoundedRect& shape, std::uint32_t colour) {
    painter.setBrush(QColor(QRgb(colour)));
    painter.drawRoundedRect(rectOf(shape), shape.radius, shape.radius);
}

} // namespace

QIcon programIcon() {
    // Premultiplied ARGB filled with transparent keeps everything outside the shapes see-through
    // in the finished icon.
    QImage image(icon::kSize, icon::kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath cloud;
    for (const icon::Ellipse& ellipse : icon::kCloudEllipses) {
        cloud.addEllipse(rectOf(ellipse));
    }
    cloud.addRoundedRect(rectOf(icon::kCloudBase), icon::kCloudBase.radius,
                         icon::kCloudBase.radius);
    // The shapes overlap: the union is filled, not their odd-even pattern.
    cloud.setFillRule(Qt::WindingFill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QRgb(icon::kCloudColour)));
    // simplified() merges the overlapping subpaths into one outline, so a single fill paints the
    // whole union without inner edges.
    painter.drawPath(cloud.simplified());

    drawRoundedRect(painter, icon::kFolderTab, icon::kFolderTabColour);
    drawRoundedRect(painter, icon::kFolderBody, icon::kFolderBodyColour);

    for (const icon::Stroke& stroke : icon::kFolderLines) {
        // Each stroke gets its own pen because the widths differ per stroke; round caps soften the
        // line ends.
        painter.setPen(
            QPen(QColor(QRgb(icon::kFolderLineColour)), stroke.width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(stroke.x1, stroke.y1), QPointF(stroke.x2, stroke.y2));
    }
    // Painting is finished before the image is copied into the pixmap.
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

} // namespace lindquay
