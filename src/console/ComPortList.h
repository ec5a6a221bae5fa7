// The COM port combo box as the link's port-list merge sees it: each item shows its port and
// its adapter's name, "COM12 – USB-SERIAL CH340", and keeps the port's own text ("COM12") as
// its data, which is what the merge compares and the link opens.
#pragma once

#include "link/PortList.h"

class QComboBox;

namespace console {

class ComPortList final : public detlink::PortListView {
public:
    explicit ComPortList(QComboBox* box)
        : box(box) {}

    int Count() const override;
    std::string Text(int index) const override;
    void Insert(int index, const std::string& text) override;
    void Describe(int index, const std::string& name, bool noDevice) override;
    void Remove(int index) override;
    int Selected() const override;
    void Select(int index) override;

private:
    QComboBox* box;
};

} // namespace console
