// The effect parameter editor: chain, name, and each block's state, variant and six values of one program.
#pragma once

#include "dialog.h"
#include "dump_image.h"
#include "effect_catalogue.h"
#include "program_layout.h"
#include "value_codec.h"

#include <QString>
#include <QWidget>

#include <cstddef>
#include <span>
#include <string>

namespace orvo {

class CEditParamsDlg : public CDialog {
public:
    explicit CEditParamsDlg(QWidget* parent = nullptr);

    // The dialog's copy of the WorkProgram, edited in place: set before the run, read back after OK.
    WorkProgram m_program{};

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    using ParameterGroup = std::span<Byte, kParameterCount>;

    // The whole dialog, and the selected block's detail area and its storage.
    bool Refresh();
    void ShowChainNumber();
    void ShowBlockCaption(std::size_t block);
    void ShowVariantName(std::size_t block);
    void ShowBlock(std::size_t block);
    void StoreBlock(std::size_t block);
    void LoadDefaults(int typeId, ParameterGroup group);

    // While a block is selected its values exist as the texts of the value statics; the codec works on those.
    void FormatValue(Byte raw, const EffectType& type, std::size_t parameter, int valueId);
    void StepValue(const EffectType& type, std::size_t parameter, int valueId, StepDirection direction);
    void ParseValue(Byte& raw, const EffectType& type, std::size_t parameter, int valueId);
    std::string ShownText(int id) const;

    // What a listener hears: fixed names once, and the names and descriptions tied to a shown text whenever
    // that text changes.
    void NameControls();
    void SetShownText(int id, const QString& text);
    void NameAfterText(int id, const QString& text);

    // Handlers.
    void OnPrm(int id, Notify code);
    void OnOnOff();
    void OnChainDown();
    void OnChainUp();
    void OnNameChange();
    void OnVariantUp();
    void OnVariantDown();
    void OnVScroll(int id, Notify code);
    void OnParam(std::size_t column, StepDirection direction);

    // Steps the handlers share.
    void SelectBlock(std::size_t block);
    void ChangeChain(int chainIndex);
    void ShowVariant(int variant);
    void RecaseText(int id, bool on);
    void StoreName();

    // The blocks of the current chain; no row while the chain is not 1 to 20.
    const ChainRow* CurrentRow() const;
    const EffectType& BlockType(std::size_t block) const;

    int m_chain = 0;          // the chain number minus one
    std::size_t m_block = 0;  // the selected block, 0 = A to 5 = F
};

}  // namespace orvo
