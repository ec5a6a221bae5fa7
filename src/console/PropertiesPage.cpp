// Layout of the Properties page and the grids' link to the correspondence tables.
#include "console/PropertiesPage.h"

#include "catalogue/NumberFormat.h"
#include "records/FilterLists.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableWidget>

#include <algorithm>
#include <utility>

namespace console {

namespace {

// The grids keep these distances to the page's right edge as the window widens.
constexpr int kDesignWidth = 643;
// Right margins at the design width: 643 − 8 − 631 = 4 for the sensitivity grid and 643 − 8 − 630
// = 5 for the zone-length grid.
constexpr int kSensRight = kDesignWidth - 8 - 631;
constexpr int kDistRight = kDesignWidth - 8 - 630;
// The height of every data row, and the smallest height and width any header section may shrink
// to.
constexpr int kRowHeight = 16;
// Room between a value fitted to its column and the next column's line.
constexpr int kValueGap = 2;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The designed widths of the grids' columns; the zone-length grid's first nine (10 to 90 m)
// are narrower. A column fitted to a wider text grows beyond them.
constexpr int kSensColumnWidth = 26;
constexpr int kDistColumnWidth = 20;
constexpr int kDistNarrowColumns = 9;
constexpr int kDistNarrowWidth = 16;

std::vector<int> SensColumnWidths() {
    // The grid has one column fewer than the table because the table's first column becomes the
    // vertical header.
    return std::vector<int>(catalogue::SensitivityTable::kColumns - 1, kSensColumnWidth);
}

std::vector<int> DistColumnWidths() {
    std::vector<int> widths(catalogue::ZoneLengthTable::kColumns - 1, kDistColumnWidth);
    // This requires the zone-length table to have at least nine data columns; those first nine get
    // 16 pixels and the rest 20.
    std::fill_n(widths.begin(), kDistNarrowColumns, kDistNarrowWidth);
    return widths;
}

QComboBox* List(QWidget* parent, const auto& entries, int x, int y) {
    auto* box = new QComboBox(parent);
    // The string_view's size is passed explicitly, so an entry need not end in a null character.
    for (std::string_view entry : entries)
        box->addItem(QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size())));
    box->setGeometry(x, y, 57, 21);
    return box;
}

} // namespace

// The page holds references to the two tables, and every committed cell edit writes straight into
// them.
PropertiesPage::PropertiesPage(catalogue::SensitivityTable& sensitivity,
                               catalogue::ZoneLengthTable& zoneLength, char decimalSeparator,
                               QWidget* parent)
    : QWidget(parent)
    , sensTable(sensitivity)
    , zoneTable(zoneLength)
    , cDecimal(decimalSeparator) {
    auto* gbSens =
        new QGroupBox(QStringLiteral("Threshold (%) - sensivity (%)  correspondence table"), this);
    gbSens->setGeometry(8, 0, 631, 113);
    sgSens =
        new PropertyGrid(SensColumnWidths(), catalogue::SensitivityTable::kRows - 1, 26, gbSens);
    // Loading through ShowGrid blocks this signal, so only a person's edits reach the table.
    connect(sgSens, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { sgSensEdited(item); });

    auto* gbDist = new QGroupBox(
        QStringLiteral("Threshold (counts)- zone length (m) correspondence table"), this);
    gbDist->setGeometry(8, 112, 630, 100);
    sgDist =
        new PropertyGrid(DistColumnWidths(), catalogue::ZoneLengthTable::kRows - 1, 65, gbDist);
    connect(sgDist, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { sgDistEdited(item); });

    auto* gbAdditional = new QGroupBox(QStringLiteral("Additional"), this);
    gbAdditional->setGeometry(8, 213, 460, 64);
    auto* fluctuations =
        new QLabel(QStringLiteral("Signal fluctuations >10% to be filtered:"), gbAdditional);
    fluctuations->setGeometry(8, 16, 200, 21);
    // The list's index, not its text, is what Settings and ShowSettings carry.
    cbMaxTenPercent = List(gbAdditional, records::kFluctuationEntries, 208, 16);
    auto* scaling = new QLabel(QStringLiteral("Signal scaling to counts/sec:"), gbAdditional);
    scaling->setGeometry(8, 39, 200, 21);
    cbSelectFilter = List(gbAdditional, records::kSignalScalingEntries, 208, 39);
    cbDisplaySignalDuringAlarm =
        new QCheckBox(QStringLiteral("Display signal during alarm"), gbAdditional);
    cbDisplaySignalDuringAlarm->setGeometry(268, 16, 188, 21);

    rgThresholds = new QGroupBox(QStringLiteral("Display threshold excess by"), this);
    rgThresholds->setGeometry(8, 277, 200, 84);
    thresholdModes = new QButtonGroup(rgThresholds);
    const char* modes[] = {"Signal level like indicator ", "Signal level NOT like indicator ",
                           "Indicator only", "Signal only"};
    // Each radio button's id is its position in modes, so ids 0 to 3 are the values of
    // iThresholdExcess.
    for (int mode = 0; mode < 4; ++mode) {
        auto* choice = new QRadioButton(QString::fromLatin1(modes[mode]), rgThresholds);
        choice->setGeometry(8, 16 + mode * 16, 188, 16);
        thresholdModes->addButton(choice, mode);
    }
    SetThresholdMode(0);

    auto* gbFactors = new QGroupBox(QStringLiteral("Factors"), this);
    gbFactors->setGeometry(215, 277, 169, 81);
    (new QLabel(QStringLiteral("New"), gbFactors))->setGeometry(48, 14, 56, 13);
    (new QLabel(QStringLiteral("Existing"), gbFactors))->setGeometry(108, 14, 56, 13);
    (new QLabel(QStringLiteral("Kdc:"), gbFactors))->setGeometry(8, 30, 36, 21);
    (new QLabel(QStringLiteral("Urd:"), gbFactors))->setGeometry(8, 54, 36, 21);
    // The "Existing" boxes are read only; ShowCoefficients writes the same value into both boxes
    // of a row.
    const auto box = [gbFactors](int x, int y, bool readOnly) {
        auto* edit = new QLineEdit(gbFactors);
        edit->setGeometry(x, y, 56, 21);
        edit->setReadOnly(readOnly);
        return edit;
    };
    edKdcNew = box(48, 30, false);
    edKdcExisting = box(108, 30, true);
    edUrdNew = box(48, 54, false);
    edUrdExisting = box(108, 54, true);

    btnApplayParams = new QPushButton(QStringLiteral("Apply <F5>"), this);
    btnApplayParams->setGeometry(439, 304, 97, 25);
    btnApplayParams->setToolTip(QStringLiteral("Apply device settings"));
    btnApplayParams->setEnabled(false);
}

void PropertiesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    QWidget* gbSens = sgSens->parentWidget();
    QWidget* gbDist = sgDist->parentWidget();
    // Each group box keeps its right margin as the page resizes. At a width of 700, gbSens becomes
    // 700 − 8 − 4 = 688 wide and its grid 680 × 93; gbDist becomes 687 wide and its grid 679 × 80.
    // std::max stops a very narrow page from giving a negative width.
    gbSens->resize(std::max(width() - 8 - kSensRight, 0), gbSens->height());
    gbDist->resize(std::max(width() - 8 - kDistRight, 0), gbDist->height());
    sgSens->setGeometry(4, 16, gbSens->width() - 8, gbSens->height() - 20);
    sgDist->setGeometry(4, 16, gbDist->width() - 8, gbDist->height() - 20);
}

namespace {

// The grid shows the table without its heading row and column, which become its headers.
template <typename Table> void ShowGrid(PropertyGrid* grid, const Table& table) {
    {
        // Without the blocker, each setText would fire itemChanged, write the same text back into
        // the table and refit the grid for every cell. The scope ends before the corner caption is
        // set and the grid refitted.
        const QSignalBlocker quiet(grid);
        for (int c = 1; c < Table::kColumns; ++c) {
            // The table is addressed as Cell(column, row) and the grid as (row, column), each one
            // lower. Table cell (1, 2) shows in grid row 1, column 0; Cell(c, 0) becomes the
            // heading of column c − 1.
            grid->setHorizontalHeaderItem(c - 1, new QTableWidgetItem(Text(table.Cell(c, 0))));
            for (int r = 1; r < Table::kRows; ++r)
                grid->item(r - 1, c - 1)->setText(Text(table.Cell(c, r)));
        }
        for (int r = 1; r < Table::kRows; ++r)
            grid->setVerticalHeaderItem(r - 1, new QTableWidgetItem(Text(table.Cell(0, r))));
    }
    grid->SetCornerCaption(Text(table.Cell(0, 0)));
    grid->FitToTexts();
}

} // namespace

// The tables' heading row and column become the grid's headers, so they stay in place while
// the cells scroll and cannot be edited.
PropertyGrid::PropertyGrid(std::vector<int> columnWidths, int rows, int headingWidth,
                           QWidget* parent)
    : QTableWidget(rows, static_cast<int>(columnWidths.size()), parent)
    , columnWidths(std::move(columnWidths))
    , headingWidth(headingWidth)
    , corner(findChild<QAbstractButton*>()) {
    // Columns widened to fit their values can outgrow the grid, so it scrolls sideways; it has no
    // vertical scroll bar.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The style shortens a text a few pixels before the width its cell's size hint asks for;
    // left whole, the text fits that width.
    setTextElideMode(Qt::ElideNone);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(kRowHeight);
    // Every cell has an item from the start, so ShowGrid's item(r, c)->setText never meets a null
    // item.
    for (int c = 0; c < columnCount(); ++c)
        for (int r = 0; r < rowCount(); ++r)
            setItem(r, c, new QTableWidgetItem);
    // The corner button draws a heading without text; its caption is drawn here instead.
    corner->installEventFilter(this);
    // With no texts yet, each column takes its designed width or its header's size hint, whichever
    // is larger.
    FitToTexts();
}

void PropertyGrid::SetCornerCaption(const QString& caption) {
    cornerCaption = caption;
    // update only schedules a repaint, which eventFilter draws. The corner's width follows only
    // when FitToTexts runs again, as ShowGrid does afterwards.
    corner->update();
}

void PropertyGrid::FitToTexts() {
    for (int c = 0; c < columnCount(); ++c) {
        // A column's width is the largest of its designed width, its header's hint, and each
        // cell's hint plus kValueGap. With a designed width of 26 and a value whose hint is 30,
        // the column becomes 32.
        int width = std::max(columnWidths[static_cast<std::size_t>(c)],
                             horizontalHeader()->sectionSizeHint(c));
        for (int r = 0; r < rowCount(); ++r)
            width = std::max(width, sizeHintForIndex(model()->index(r, c)).width() + kValueGap);
        setColumnWidth(c, width);
    }
    QStyleOptionHeader caption;
    caption.initFrom(verticalHeader());
    caption.text = cornerCaption;
    const QSize captionSize =
        style()->sizeFromContents(QStyle::CT_HeaderSection, &caption, QSize(), verticalHeader());
    // The corner button is as wide as the vertical header, so widening the header to the caption's
    // measured width shows the corner caption whole.
    verticalHeader()->setFixedWidth(
        std::max({headingWidth, verticalHeader()->sizeHint().width(), captionSize.width()}));
    // The heading row is as tall as the style draws a heading's text: with Windows' margins, a
    // row's height cut the corner caption's descenders.
    horizontalHeader()->setFixedHeight(std::max(kRowHeight, captionSize.height()));
}

bool PropertyGrid::eventFilter(QObject* watched, QEvent* event) {
    // Every event except the corner's paint passes to the base filter unchanged.
    if (watched != corner || event->type() != QEvent::Paint)
        return QTableWidget::eventFilter(watched, event);
    QStyleOptionHeader heading;
    heading.initFrom(corner);
    heading.rect = corner->rect();
    // OnlyOneSection asks the style to draw the corner as a standalone heading with both ends
    // finished.
    heading.position = QStyleOptionHeader::OnlyOneSection;
    heading.text = cornerCaption;
    QStylePainter painter(corner);
    painter.drawControl(QStyle::CE_Header, heading);
    // Returning true stops the button's own paint, which would draw over the caption.
    return true;
}

// The developer only ever types into the current cell.
void PropertyGrid::CommitEditor() {
    // indexWidget returns the open editor of the current cell, or null when no cell is being
    // edited. Committing it fires itemChanged, which writes the value into its table.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Lets a caller take a half-typed value into both tables before it reads or sends them.
void PropertiesPage::CommitEdits() {
    sgSens->CommitEditor();
    sgDist->CommitEditor();
}

void PropertiesPage::ShowTables() {
    ShowGrid(sgSens, sensTable);
    ShowGrid(sgDist, zoneTable);
}

void PropertiesPage::sgSensEdited(QTableWidgetItem* item) {
    // Grid coordinates are one lower than the table's because of the heading row and column.
    sensTable.SetCell(item->column() + 1, item->row() + 1, item->text().toStdString());
    sgSens->FitToTexts();
}

void PropertiesPage::sgDistEdited(QTableWidgetItem* item) {
    zoneTable.SetCell(item->column() + 1, item->row() + 1, item->text().toStdString());
    sgDist->FitToTexts();
}

void PropertiesPage::ShowSettings(const records::PropertySettings& settings) {
    cbSelectFilter->setCurrentIndex(settings.iSelect);
    cbMaxTenPercent->setCurrentIndex(settings.iMaxTenPercent);
    cbDisplaySignalDuringAlarm->setChecked(settings.bSignalDuringAlarm);
    SetThresholdMode(settings.iThresholdExcess);
    // The factors are shown from the catalogue's values rather than from the settings passed in.
    ShowCoefficients();
}

void PropertiesPage::ShowCoefficients() {
    // Both factors are formatted with the page's decimal separator, and each value fills its "New"
    // and its "Existing" box alike.
    const QString kdc = Text(catalogue::FormatGeneral(catalogue::Kdc, cDecimal));
    const QString urd = Text(catalogue::FormatGeneral(catalogue::Urd, cDecimal));
    edKdcNew->setText(kdc);
    edKdcExisting->setText(kdc);
    edUrdNew->setText(urd);
    edUrdExisting->setText(urd);
}

records::PropertySettings PropertiesPage::Settings() const {
    records::PropertySettings s;
    // The factors are taken from catalogue::Kdc and catalogue::Urd, not from the text of the edit
    // boxes.
    s.dblKdc = catalogue::Kdc;
    s.dblUrd = catalogue::Urd;
    s.iSelect = cbSelectFilter->currentIndex();
    s.iMaxTenPercent = cbMaxTenPercent->currentIndex();
    s.bSignalDuringAlarm = cbDisplaySignalDuringAlarm->isChecked();
    s.iThresholdExcess = ThresholdMode();
    return s;
}

int PropertiesPage::ThresholdMode() const {
    // This is -1 when no button is checked, as after SetThresholdMode with an id outside 0 to 3.
    return thresholdModes->checkedId();
}

// A file may select no mode (-1): an exclusive group cannot clear its choice otherwise.
void PropertiesPage::SetThresholdMode(int mode) {
    // Any id from 0 to 3 checks its button: 2 selects "Indicator only". Any other id, such as -1
    // or 7, finds no button and clears all four.
    if (QAbstractButton* choice = thresholdModes->button(mode)) {
        choice->setChecked(true);
        return;
    }
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // while the buttons are cleared and restored afterwards.
    thresholdModes->setExclusive(false);
    for (QAbstractButton* choice : thresholdModes->buttons())
        choice->setChecked(false);
    thresholdModes->setExclusive(true);
}

} // namespace console
