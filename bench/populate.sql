-- Synthetic large month (March 2013) for the benchmark. {N} is the scale factor.
-- Every fifth creditor has an invalid document and every fifth ledger account has no court code,
-- so the error log is large too. Values are derived from the row number: the data is the same on
-- every build.
EXECUTE BLOCK AS
DECLARE I INTEGER;
DECLARE N INTEGER = {N};
BEGIN
  INSERT INTO CADCLI (MEXER, CLNT1, ENDERE, CGC, CID, EST) VALUES ('2013', 'MUNICIPIO DE TESTE DE CARGA', 'RUA A, 1', '29138369000147', 'TESTE', 'RJ');
  INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, NOME_AUTORID, CPF_AUTORID) VALUES (1, 'PREFEITURA', 123, 'RESPONSAVEL', '11144477735');
  INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('100', 'ORDINARIO', '100');
  INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('201', 'SAUDE', '201');
  I = 0;
  WHILE (I < 20) DO BEGIN
    INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('2', LPAD(:I, 2, '0'), 'ORGAO ' || :I);
    INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP)
      VALUES ('2', LPAD(:I, 2, '0'), '01', '02' || LPAD(:I, 2, '0') || '01', 'UNIDADE ' || :I, 100 + :I);
    I = I + 1;
  END
  I = 0;
  WHILE (I < 1000) DO BEGIN
    INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, EXTRA, DOTAC)
      VALUES (:I + 1, 1, '2', LPAD(MOD(:I, 20), 2, '0'), '02' || LPAD(MOD(:I, 20), 2, '0') || '01', '04', '122',
              LPAD(MOD(:I, 30) + 1, 4, '0'), IIF(MOD(:I, 3) = 0, '2', '1') || LPAD(MOD(:I, 500), 3, '0'),
              '339039' || LPAD(MOD(:I, 90), 2, '0'), IIF(MOD(:I, 2) = 0, '100', '201'), 'N', 100000);
    INSERT INTO DESORC (EMPRESA, PODER, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC)
      VALUES (1, '2', '02' || LPAD(MOD(:I, 20), 2, '0') || '01', '04', '122',
              LPAD(MOD(:I, 30) + 1, 4, '0'), '2' || LPAD(MOD(:I, 500), 3, '0'), 100000);
    I = I + 1;
  END
  -- Creditors: valid CNPJ 11.222.333/0001-81 and CPF 111.444.777-35 alternate; every fifth is invalid.
  I = 0;
  WHILE (I < 10000 * N) DO BEGIN
    INSERT INTO DESFOR (CODIF, NOME, INSMF)
      VALUES (:I + 1, 'FORNECEDOR DE TESTE NUMERO ' || :I,
              IIF(MOD(:I, 5) = 4, '123456', IIF(MOD(:I, 2) = 0, '11222333000181', '11144477735')));
    I = I + 1;
  END
  -- Commitments, each with three liquidation/payment rows split over two bank accounts.
  I = 0;
  WHILE (I < 50000 * N) DO BEGIN
    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, TPEM, CATEC)
      VALUES (:I + 1, :I + 1, MOD(:I, 1000) + 1, MOD(:I * 7, 10000 * :N) + 1, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'),
              1000 + MOD(:I, 997) + 0.25, 'AQUISICAO DE MATERIAL DE CONSUMO PARA A SECRETARIA, CONFORME PROCESSO ' || :I,
              IIF(MOD(:I, 3) = 0, 'OR', IIF(MOD(:I, 3) = 1, 'GL', 'ES')), '339039' || LPAD(MOD(:I, 90), 2, '0'));
    INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG, DESCO, ORDPG)
      VALUES (:I + 1, 1, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), 300, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), 300, 0, 'OP' || :I || 'A');
    INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG, DESCO, ORDPG)
      VALUES (:I + 1, 2, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), 300, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), 300, 10, 'OP' || :I || 'B');
    INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG, DESCO, ORDPG)
      VALUES (:I + 1, 3, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), 400.25, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), 400.25, 0, 'OP' || :I || 'C');
    INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, CONTA, CHEQN, VALOR)
      VALUES (:I + 1, :I + 1, 1, 'OP' || :I || 'A', DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), 'B' || MOD(:I, 200), LPAD(:I, 6, '0'), 200);
    INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, CONTA, CHEQN, VALOR)
      VALUES (:I + 1, :I + 1, 1, 'OP' || :I || 'A', DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), 'B' || MOD(:I + 1, 200), LPAD(:I, 6, '0'), 100);
    I = I + 1;
  END
  -- Bank accounts and the ledger: 5000 accounts per scale unit, one in five without court code.
  I = 0;
  WHILE (I < 200) DO BEGIN
    INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR, BALCO, FONCODIGO, TIPO)
      VALUES ('B' || :I, 1, '001', LPAD(MOD(:I, 50), 4, '0'), LPAD(:I, 8, '0'), 'CONTA MOVIMENTO ' || :I, '11111' || LPAD(:I, 4, '0'), '100', 'B');
    I = I + 1;
  END
  I = 0;
  WHILE (I < 5000 * N) DO BEGIN
    INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, D_C, TIPO)
      VALUES (IIF(:I < 200, '11111' || LPAD(:I, 4, '0'), '2' || LPAD(:I, 8, '0')), 'CONTA CONTABIL ' || :I,
              IIF(MOD(:I, 5) = 4, NULL, IIF(:I < 200, '111110100', '2' || LPAD(MOD(:I, 1000), 8, '0'))), IIF(MOD(:I, 2) = 0, 'D', 'C'), 'A');
    I = I + 1;
  END
  I = 0;
  WHILE (I < 500000 * N) DO BEGIN
    INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI)
      VALUES (:I + 1, IIF(MOD(:I, 10) = 0, '11111' || LPAD(MOD(:I, 200), 4, '0'), '2' || LPAD(MOD(:I, 5000 * :N), 8, '0')),
              IIF(MOD(:I, 10) = 0, 'B' || MOD(:I, 200), NULL), 1,
              DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), IIF(MOD(:I, 50) = 0, 1, 10),
              IIF(MOD(:I, 2) = 0, 10 + MOD(:I, 1000), 0), IIF(MOD(:I, 2) = 1, 10 + MOD(:I, 1000), 0));
    I = I + 1;
  END
  -- Bank items: half on the ledger side, half on the statement side; a third reconciled in the month.
  I = 0;
  WHILE (I < 10000 * N) DO BEGIN
    INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI)
      VALUES ('B' || MOD(:I, 200), DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), LPAD(:I, 6, '0'), 'ITEM ' || :I,
              IIF(MOD(:I, 3) = 0, DATE '2013-03-31', NULL), IIF(MOD(:I, 2) = 0, 50, 0), IIF(MOD(:I, 2) = 1, 50, 0));
    INSERT INTO ORDCAIBANCO (CONTA, DTCONCILIA, DTCONTABILIZADO, CHEQN, NOME, DEBIT, CREDI)
      VALUES ('B' || MOD(:I, 200), IIF(MOD(:I, 3) = 0, DATE '2013-03-31', NULL),
              DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), LPAD(:I, 6, '0'), 'EXTRATO ' || :I,
              IIF(MOD(:I, 2) = 0, 70, 0), IIF(MOD(:I, 2) = 1, 70, 0));
    I = I + 1;
  END
END
